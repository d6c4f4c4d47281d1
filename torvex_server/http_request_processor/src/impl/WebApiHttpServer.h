#pragma once

#include "HttpServer.h"

#include <QHostAddress>

#include <functional>

namespace http_request_processor_impl {

// The HTTP server of the Web API: only API requests may carry a body, and at most a protocol frame's worth,
// so that a body longer than that is refused before a byte of it is read. An upload, which goes to disk, is
// admitted only to share-files and only from a caller whose credentials pass, a password before the body is read.
class WebApiHttpServer : public HttpServer
{
public:
    static constexpr qint64 ApiRequestBodyLimit = 8388608;
    static constexpr qint64 UploadBodyLimit = 4294967296;

    // What the credentials of an upload's head let through before a byte of its body is read: a password is
    // checked with the request itself, so its body waits for that check.
    enum class UploadAdmission { Refused, Admitted, AfterCheck };
    using UploadGate = std::function<UploadAdmission(const HttpHeaders &headers)>;

    using HttpServer::HttpServer;

    static bool isApiPath(const QString &path);

    void setUploadGate(const UploadGate &gate) { m_uploadGate = gate; }
    qint64 requestBodyLimit(HttpRequestMethod method, const QString &path, const HttpHeaders &headers,
                            const QHostAddress &peerAddress) override;
    bool holdsRequestBody(HttpRequestMethod method, const QString &path, const HttpHeaders &headers,
                          const QHostAddress &peerAddress) override;

private:
    UploadAdmission uploadAdmission(HttpRequestMethod method, const QString &path, const HttpHeaders &headers) const;

    UploadGate m_uploadGate;
};

} // namespace http_request_processor_impl
