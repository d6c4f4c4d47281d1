/*
 * Splits a request line such as "GET /a HTTP/1.1" into method, target and version, and refuses
 * other shapes.
 */
#include "HttpContentRequestLineReader.h"

#include <QByteArrayList>

namespace http_server_core_impl {

HttpContentAbstractReader::ReadResult HttpContentRequestLineReader::takeLine(QByteArray line)
{
    if (line.size() <= 2 || !HttpLineReader::isWellFormed(line))
        return ReadResult::Malformed;
    line.chop(2);
    const QList<QByteArray> pieces = line.split(' ');
    // split() keeps empty pieces, so two spaces in a row give four pieces and fail.
    if (pieces.size() != 3 || !httpRequestMethodFromWord(QString::fromUtf8(pieces.at(0)), &m_method))
        return ReadResult::Malformed;
    m_target = QString::fromUtf8(pieces.at(1));
    m_version = QString::fromUtf8(pieces.at(2));
    markComplete();
    return ReadResult::Ok;
}

} // namespace http_server_core_impl
