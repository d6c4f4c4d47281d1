/*
 * Reads the start of a byte range from a request and writes the matching response headers. Values
 * it cannot use give a null range, the same result as no Range header, so callers have one case to
 * test.
 */
#include "HttpByteRange.h"

#include "HttpHeaders.h"
#include "prime/DebugStringBuilder.h"

namespace http_server_core_impl {

HttpByteRange HttpByteRange::fromHeaderValue(const QString &value)
{
    const QLatin1String unit("bytes=");
    const qsizetype dash = value.indexOf(QLatin1Char('-'));
    if (!value.startsWith(unit) || dash < 0)
        return HttpByteRange();
    // The unit holds no dash, so the length is not negative. For "bytes=500-600" the dash is at 9
    // and the three characters from 6 give 500; the 600 is ignored.
    const qint64 first = HttpHeaders::plainNumber(QStringView(value).sliced(unit.size(), dash - unit.size()));
    return first == HttpHeaders::malformedNumber ? HttpByteRange() : HttpByteRange(first);
}

HttpByteRange HttpByteRange::fromHeaders(const HttpHeaders &headers)
{
    const QString range = QStringLiteral("Range");
    return headers.hasHeader(range) ? fromHeaderValue(headers.header(range)) : HttpByteRange();
}

void HttpByteRange::applyTo(HttpHeaders *headers, qint64 sourceSize) const
{
    // Positions are inclusive: first 500 of a 2000-byte source gives "bytes 500-1999/2000" and a
    // length of 1500. First must lie below sourceSize.
    headers->setHeader(QStringLiteral("Content-Range"), QStringLiteral("bytes ") + QString::number(m_first)
                               + QLatin1Char('-') + QString::number(sourceSize - 1) + QLatin1Char('/')
                               + QString::number(sourceSize));
    headers->setHeader(QStringLiteral("Content-Length"), QString::number(sourceSize - m_first));
}

QString HttpByteRange::toString() const
{
    DebugStringBuilder builder(QStringLiteral("HttpByteRange"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addInt64(QStringLiteral("m_first"), m_first);
    return builder.toString();
}

} // namespace http_server_core_impl
