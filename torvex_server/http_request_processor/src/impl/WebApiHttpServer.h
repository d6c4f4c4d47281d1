#pragma once

#include "HttpServer.h"

namespace http_request_processor_impl {

// The HTTP server of the Web API: only API requests may carry a body, and at most a protocol frame's worth,
// so that a body longer than that is refused before a byte of it is read.
class WebApiHttpServer : public HttpServer
{
public:
    static constexpr qint64 ApiRequestBodyLimit = 8388608;

    using HttpServer::HttpServer;

    static bool isApiPath(const QString &path);

    qint64 requestBodyLimit(HttpRequestMethod method, const QString &path, const HttpHeaders &headers) override;
};

} // namespace http_request_processor_impl
