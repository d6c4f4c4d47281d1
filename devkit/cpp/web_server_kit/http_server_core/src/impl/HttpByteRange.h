#pragma once

#include <QString>

class HttpHeaders;

namespace http_server_core_impl {

// The first position of a "bytes=<first>-" range; the end and any further ranges are not read. Null when
// the value holds no such range.
class HttpByteRange
{
public:
    HttpByteRange() = default;
    explicit HttpByteRange(qint64 first)
        : m_isNull(false)
        , m_first(first)
    {
    }

    bool isNull() const { return m_isNull; }
    qint64 first() const { return m_first; }

    static HttpByteRange fromHeaderValue(const QString &value);
    // Null without a Range header.
    static HttpByteRange fromHeaders(const HttpHeaders &headers);
    // Content-Range and Content-Length of the bytes from first to the end of a source of that size.
    void applyTo(HttpHeaders *headers, qint64 sourceSize) const;

    bool operator==(const HttpByteRange &other) const = default;
    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_first = 0;
};

} // namespace http_server_core_impl
