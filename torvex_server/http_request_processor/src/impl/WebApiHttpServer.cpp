/*
 * Decides from a request's head alone how large a body it may carry and whether that body has to
 * wait. For a multipart body both answers come from uploadAdmission, so the limit and the hold
 * follow the same rule.
 */
#include "impl/WebApiHttpServer.h"

namespace http_request_processor_impl {

bool WebApiHttpServer::isApiPath(const QString &path)
{
    return path.startsWith(QLatin1String("/api/v"));
}

qint64 WebApiHttpServer::requestBodyLimit(HttpRequestMethod method, const QString &path, const HttpHeaders &headers,
                                          const QHostAddress &)
{
    // Multipart is tested first, so that such a body on another API path gets 0 and not the
    // 8388608 bytes of a plain API request. AfterCheck gets the full limit, since its body is only
    // held back.
    if (headers.isMultipartFormData())
        return uploadAdmission(method, path, headers) == UploadAdmission::Refused ? 0 : UploadBodyLimit;
    return isApiPath(path) ? ApiRequestBodyLimit : 0;
}

bool WebApiHttpServer::holdsRequestBody(HttpRequestMethod method, const QString &path, const HttpHeaders &headers,
                                        const QHostAddress &)
{
    return headers.isMultipartFormData()
           && uploadAdmission(method, path, headers) == UploadAdmission::AfterCheck;
}

WebApiHttpServer::UploadAdmission WebApiHttpServer::uploadAdmission(HttpRequestMethod method, const QString &path,
                                                                    const HttpHeaders &headers) const
{
    if (method != HttpRequestMethod::Post || path != QLatin1String("/api/v1/share-files") || !m_uploadGate)
        return UploadAdmission::Refused;
    return m_uploadGate(headers);
}

} // namespace http_request_processor_impl
