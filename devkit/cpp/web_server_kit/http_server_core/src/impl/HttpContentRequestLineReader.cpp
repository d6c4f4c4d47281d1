#include "HttpContentRequestLineReader.h"

#include <QIODevice>

namespace http_server_core_impl {

HttpContentAbstractReader::ReadResult HttpContentRequestLineReader::read(QIODevice *socket)
{
    if (m_done)
        return ReadResult::Ok;
    if (!socket || !socket->isReadable())
        return ReadResult::Malformed;
    QByteArray line;
    switch (m_lineReader.take(socket, &line)) {
    case HttpLineReader::Status::Waiting:
        return ReadResult::Ok;
    case HttpLineReader::Status::TooLong:
        return ReadResult::LimitExceeded;
    case HttpLineReader::Status::Line:
        break;
    }
    if (line.size() <= 2 || !HttpLineReader::isWellFormed(line))
        return ReadResult::Malformed;
    line.chop(2);
    const QList<QByteArray> pieces = line.split(' ');
    if (pieces.size() != 3 || !httpRequestMethodFromWord(QString::fromUtf8(pieces.at(0)), &m_method))
        return ReadResult::Malformed;
    m_target = QString::fromUtf8(pieces.at(1));
    m_version = QString::fromUtf8(pieces.at(2));
    m_done = true;
    return ReadResult::Ok;
}

} // namespace http_server_core_impl
