/*
 * Collects a body of announced length in memory over as many read calls as its bytes need, then
 * moves it into the request.
 */
#include "HttpContentDefinedSizeBodyReader.h"

#include "HttpRequestData.h"

#include <QIODevice>

namespace http_server_core_impl {

HttpContentAbstractReader::ReadResult HttpContentDefinedSizeBodyReader::read(QIODevice *socket)
{
    if (!socket || !socket->isReadable())
        return ReadResult::Malformed;
    while (m_body.size() < m_expectedSize) {
        // Capped by what is missing, so bytes of a following request stay in the socket.
        const qint64 wanted = qMin(m_expectedSize - m_body.size(), socket->bytesAvailable());
        if (wanted <= 0)
            break;
        const qsizetype held = m_body.size();
        m_body.resize(held + qsizetype(wanted));
        const qint64 received = socket->read(m_body.data() + held, wanted);
        // Cut back to what really arrived, since the size of m_body is also the progress count.
        m_body.resize(held + qsizetype(qMax<qint64>(received, 0)));
        if (received <= 0)
            break;
    }
    return ReadResult::Ok;
}

bool HttpContentDefinedSizeBodyReader::finish(HttpRequestData *request)
{
    if (!isComplete())
        return false;
    request->messageBody = std::move(m_body);
    return true;
}

} // namespace http_server_core_impl
