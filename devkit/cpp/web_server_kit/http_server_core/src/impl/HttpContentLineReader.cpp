/*
 * Drives the line-based parts of a request head, passing complete lines to takeLine until the
 * subclass marks the part complete, the bytes run out or a line is refused.
 */
#include "HttpContentLineReader.h"

#include <QIODevice>

namespace http_server_core_impl {

HttpContentAbstractReader::ReadResult HttpContentLineReader::read(QIODevice *socket)
{
    if (m_done)
        return ReadResult::Ok;
    if (!socket || !socket->isReadable())
        return ReadResult::Malformed;
    // Checked after each line, so nothing is taken from the socket once the part is complete.
    while (!m_done) {
        QByteArray line;
        switch (m_lineReader.take(socket, &line)) {
        case HttpLineReader::Status::Waiting:
            return ReadResult::Ok;
        case HttpLineReader::Status::TooLong:
            return ReadResult::LimitExceeded;
        case HttpLineReader::Status::Line:
            break;
        }
        const ReadResult result = takeLine(std::move(line));
        if (result != ReadResult::Ok)
            return result;
    }
    return ReadResult::Ok;
}

} // namespace http_server_core_impl
