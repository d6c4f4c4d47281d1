#include "HttpContentHeadersReader.h"

#include <QIODevice>

namespace http_server_core_impl {

HttpContentAbstractReader::ReadResult HttpContentHeadersReader::read(QIODevice *socket)
{
    if (m_done)
        return ReadResult::Ok;
    if (!socket || !socket->isReadable())
        return ReadResult::Malformed;
    for (;;) {
        QByteArray line;
        switch (m_lineReader.take(socket, &line)) {
        case HttpLineReader::Status::Waiting:
            return ReadResult::Ok;
        case HttpLineReader::Status::TooLong:
            return ReadResult::LimitExceeded;
        case HttpLineReader::Status::Line:
            break;
        }
        if (!HttpLineReader::isWellFormed(line))
            return ReadResult::Malformed;
        m_totalSize += line.size();
        if (m_totalSize > maximumSectionSize)
            return ReadResult::LimitExceeded;
        if (line.size() == 2) {
            m_done = true;
            return ReadResult::Ok;
        }
        const ReadResult result = addHeaderLine(std::move(line));
        if (result != ReadResult::Ok)
            return result;
    }
}

HttpContentAbstractReader::ReadResult HttpContentHeadersReader::addHeaderLine(QByteArray line)
{
    line.chop(2);
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return ReadResult::Malformed;
    const QByteArray name = line.left(colon);
    // A blank in a name lets two parsers read two different headers from one line.
    if (name.contains(' ') || name.contains('\t'))
        return ReadResult::Malformed;
    qsizetype valueStart = colon + 1;
    while (valueStart < line.size() && (line.at(valueStart) == ' ' || line.at(valueStart) == '\t'))
        ++valueStart;
    m_headers.addHeader(QString::fromUtf8(name), QString::fromUtf8(line.mid(valueStart)));
    return ReadResult::Ok;
}

} // namespace http_server_core_impl
