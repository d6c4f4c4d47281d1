#pragma once

#include "HttpResponseSourceReader.h"

class HttpHeaders;
class HttpRequestContext;

namespace http_server_core_impl {

// The head of a response: status line, header lines and the empty line, built once in memory.
class HttpResponseHeadersReader : public HttpResponseSourceReader
{
    Q_OBJECT

public:
    using HttpResponseSourceReader::HttpResponseSourceReader;

    // False when the head cannot be built, or when a header could split it: a name that is no token or a value
    // holding CR, LF or NUL.
    bool prepare(HttpRequestContext *context);

    static bool canBeWritten(const HttpHeaders &headers);

protected:
    qint64 windowLast(qint64, qint64) const override { return -1; }
};

} // namespace http_server_core_impl
