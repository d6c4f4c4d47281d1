#pragma once

#include <QByteArray>

namespace http_server_core_impl {

// The delimiters of a multipart body with the boundary B.
struct HttpMultipartBoundaries
{
    explicit HttpMultipartBoundaries(const QByteArray &boundary)
        : boundary(boundary)
        , firstLine("--" + boundary + "\r\n")
        , delimiter("\r\n--" + boundary)
    {
    }

    QByteArray boundary;
    // "--" B CR LF: the body's first line.
    QByteArray firstLine;
    // CR LF "--" B: ends a part's bytes; CR LF or "--" CR LF follows it.
    QByteArray delimiter;
};

} // namespace http_server_core_impl
