#include "impl/WebApiHttpServer.h"

namespace http_request_processor_impl {

bool WebApiHttpServer::isApiPath(const QString &path)
{
    return path.startsWith(QLatin1String("/api/v"));
}

qint64 WebApiHttpServer::requestBodyLimit(HttpRequestMethod method, const QString &path, const HttpHeaders &headers,
                                          const QHostAddress &peerAddress)
{
    if (headers.isMultipartFormData()) {
        const bool admitted = method == HttpRequestMethod::Post && path == QLatin1String("/api/v1/share-files")
                              && m_uploadGate && m_uploadGate(headers, peerAddress);
        return admitted ? UploadBodyLimit : 0;
    }
    return isApiPath(path) ? ApiRequestBodyLimit : 0;
}

} // namespace http_request_processor_impl
