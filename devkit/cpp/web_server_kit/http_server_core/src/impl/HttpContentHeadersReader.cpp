/*
 * Turns each header line into a name and value until the empty line completes the section,
 * refusing malformed lines and oversized sections.
 */
#include "HttpContentHeadersReader.h"

namespace http_server_core_impl {

HttpContentAbstractReader::ReadResult HttpContentHeadersReader::takeLine(QByteArray line)
{
    if (!HttpLineReader::isWellFormed(line))
        return ReadResult::Malformed;
    // Counted before the empty line is recognised, so that line falls under the limit too.
    m_totalSize += line.size();
    if (m_totalSize > maximumSectionSize)
        return ReadResult::LimitExceeded;
    if (line.size() == 2) {
        markComplete();
        return ReadResult::Ok;
    }
    line.chop(2);
    const qsizetype colon = line.indexOf(':');
    // Refuses a line without a colon as well as one with an empty name.
    if (colon <= 0)
        return ReadResult::Malformed;
    const QByteArray name = line.left(colon);
    // A blank in a name lets two parsers read two different headers from one line.
    if (name.contains(' ') || name.contains('\t'))
        return ReadResult::Malformed;
    // For "Host: a" the colon is at 4 and the value starts at 6. Blanks after the value are kept.
    qsizetype valueStart = colon + 1;
    while (valueStart < line.size() && (line.at(valueStart) == ' ' || line.at(valueStart) == '\t'))
        ++valueStart;
    m_headers.addHeader(QString::fromUtf8(name), QString::fromUtf8(line.mid(valueStart)));
    return ReadResult::Ok;
}

} // namespace http_server_core_impl
