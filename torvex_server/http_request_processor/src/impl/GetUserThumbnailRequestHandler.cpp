/*
 * Serves a user's thumbnail as raw JPEG bytes in place of JSON. createRequest() asks for the one
 * user named in the path, and finish() fills the context's HttpResponse itself when there is a
 * picture. Only the errors go through write(): 500 for an unexpected response and 404 when no
 * thumbnail came back.
 */
#include "impl/GetUserThumbnailRequestHandler.h"

#include "HttpRequest.h"
#include "HttpResponse.h"
#include "impl/WebApiPath.h"
#include "messages/charts/UserThumbnailsResponse.h"
#include "messages/sync/UserThumbnailsRequest.h"

namespace http_request_processor_impl {

using client_server_protocol::UserThumbnailsRequest;
using client_server_protocol::UserThumbnailsResponse;

client_server_protocol::Request *GetUserThumbnailRequestHandler::createRequest()
{
    const HttpRequestContext *const context = this->context();
    if (!context)
        return nullptr;
    bool ok = false;
    const qint64 userId = WebApiPath::idAt(*context->request(), 1, &ok);
    return ok ? new UserThumbnailsRequest(0, {userId}) : nullptr;
}

void GetUserThumbnailRequestHandler::finish(client_server_protocol::Response *response)
{
    // Takes ownership, so the response is freed on each way out, including the return without a
    // context.
    const std::unique_ptr<client_server_protocol::Response> owned(response);
    deleteLater();
    HttpRequestContext *const context = this->context();
    if (!context)
        return;
    const auto *const thumbnails = dynamic_cast<const UserThumbnailsResponse *>(response);
    if (!thumbnails) {
        write(JsonResponse(HttpResponseStatusCode(500), QString()));
        return;
    }
    if (thumbnails->userThumbnails().isEmpty()) {
        write(JsonResponse(HttpResponseStatusCode(404), QString()));
        return;
    }
    // One id was requested, so the first entry is the one to send.
    const QByteArray picture = thumbnails->userThumbnails().first();
    HttpResponse *const httpResponse = context->response();
    HttpHeaders &headers = httpResponse->headers();
    // The size counts bytes, as Content-Length requires.
    headers.setHeader(QStringLiteral("Content-Length"), QString::number(picture.size()));
    headers.setHeader(QStringLiteral("Content-Type"), QStringLiteral("image/jpeg"));
    headers.setHeader(QStringLiteral("Content-Disposition"), QStringLiteral("inline; filename=\"thumbnail.jpg\""));
    headers.setHeader(QStringLiteral("X-Content-Type-Options"), QStringLiteral("nosniff"));
    httpResponse->setStatusCode(HttpResponseStatusCode(200));
    // The body goes last, once the status and headers that precede it in the reply are set.
    httpResponse->sendMessageBody(picture);
}

} // namespace http_request_processor_impl
