#include "impl/WebApiHttpServer.h"

namespace http_request_processor_impl {

bool WebApiHttpServer::isApiPath(const QString &path)
{
    return path.startsWith(QLatin1String("/api/v"));
}

qint64 WebApiHttpServer::requestBodyLimit(HttpRequestMethod, const QString &path, const HttpHeaders &)
{
    return isApiPath(path) ? ApiRequestBodyLimit : 0;
}

} // namespace http_request_processor_impl
