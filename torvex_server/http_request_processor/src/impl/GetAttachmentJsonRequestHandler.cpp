/*
 * Answers a request for one attachment with either its JSON or its file. createRequest() turns the
 * id in the path into an AttachmentsRequest, and finish() chooses by the number of path pieces:
 * fewer than three give the JSON, more lead to sendFile(). JSON and error replies go out through
 * write(), whereas a file is sent by filling the context's HttpResponse directly.
 */
#include "impl/GetAttachmentJsonRequestHandler.h"

#include "AttachmentFileStorage.h"
#include "EntityJson.h"
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "messages/listings/AttachmentsResponse.h"
#include "messages/sync/AttachmentsRequest.h"
#include "impl/WebApiPath.h"
#include "server/TorvexServer.h"

#include <QFile>
#include <QMimeDatabase>
#include <QUrl>
#include <QtDebug>

namespace http_request_processor_impl {

using client_server_protocol::AttachmentsRequest;
using client_server_protocol::AttachmentsResponse;

namespace {

// Only pictures a browser shows as pictures; anything it could run as a page is saved instead.
bool isShownInline(const QString &mediaType)
{
    // SVG is a picture too, but it can carry scripts, so image/svg+xml is not listed and such a
    // file is offered for saving.
    static const QStringList pictures{QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                      QStringLiteral("image/gif"), QStringLiteral("image/webp")};
    return pictures.contains(mediaType);
}

} // namespace

client_server_protocol::Request *GetAttachmentJsonRequestHandler::createRequest()
{
    const HttpRequestContext *const context = this->context();
    if (!context)
        return nullptr;
    bool ok = false;
    // In attachments/12/a.png piece 0 is "attachments", piece 1 the id 12 and piece 2 the file
    // name that finish() compares.
    const qint64 attachmentId = WebApiPath::idAt(*context->request(), 1, &ok);
    return ok ? new AttachmentsRequest(0, {attachmentId}) : nullptr;
}

void GetAttachmentJsonRequestHandler::finish(client_server_protocol::Response *response)
{
    // The handler owns the response from here on, so each early return frees it. A null response
    // is fine: the cast below then gives null and the reply is 500.
    const std::unique_ptr<client_server_protocol::Response> owned(response);
    // Deletion waits for the event loop, so the handler stays usable for the rest of this method.
    deleteLater();
    const HttpRequestContext *const context = this->context();
    if (!context)
        return;
    const auto *const attachments = dynamic_cast<const AttachmentsResponse *>(response);
    if (!attachments) {
        write(JsonResponse(HttpResponseStatusCode(500), QString()));
        return;
    }
    if (attachments->attachments().isEmpty()) {
        write(JsonResponse(HttpResponseStatusCode(404), QString()));
        return;
    }
    const Attachment &attachment = attachments->attachments().at(0);
    const QStringList pieces = WebApiPath::pieces(*context->request());
    if (pieces.size() < 3) {
        write(JsonResponse(EntityJson::attachmentToJson(attachment)));
        return;
    }
    // The escapes are undone on bytes and the result is then read as UTF-8, since one character
    // can take several escapes: %C3%A9 becomes a single é. The comparison is exact, including
    // case.
    const QString sentName = QString::fromUtf8(QByteArray::fromPercentEncoding(pieces.at(2).toUtf8()));
    if (sentName != attachment.fileName()) {
        write(JsonResponse(HttpResponseStatusCode(404), QString()));
        return;
    }
    // On success sendFile() has already filled the response, so write() may follow only a failure.
    const JsonResponse failure = sendFile(attachment);
    if (!failure.isOk())
        write(failure);
}

JsonResponse GetAttachmentJsonRequestHandler::sendFile(const Attachment &attachment)
{
    AttachmentFileStorage *const storage = AttachmentFileStorage::instance(server());
    if (!storage)
        return JsonResponse(HttpResponseStatusCode(500), QString());
    auto file = std::make_unique<QFile>(storage->filePathName(attachment.attachmentId()));
    if (!file->open(QIODevice::ReadOnly)) {
        qCritical() << "Cannot open the file of attachment" << attachment.attachmentId() << ":"
                    << file->errorString();
        return JsonResponse(HttpResponseStatusCode(404), QString());
    }
    // The type is derived from the file name alone, without reading the content. An unknown
    // extension gives application/octet-stream, which is not shown inline.
    const QString mediaType =
            QMimeDatabase().mimeTypeForFile(attachment.fileName(), QMimeDatabase::MatchExtension).name();
    HttpResponse *const httpResponse = context()->response();
    HttpHeaders &headers = httpResponse->headers();
    headers.setHeader(QStringLiteral("Content-Length"), QString::number(attachment.fileSize()));
    headers.setHeader(QStringLiteral("Content-Type"), mediaType);
    headers.setHeader(QStringLiteral("Content-Disposition"),
                      contentDispositionOf(attachment.fileName(), isShownInline(mediaType)));
    // Keeps the browser to the declared type; the sandbox policy below stops scripts if the file
    // is opened as a page.
    headers.setHeader(QStringLiteral("X-Content-Type-Options"), QStringLiteral("nosniff"));
    headers.setHeader(QStringLiteral("Content-Security-Policy"), QStringLiteral("sandbox"));
    // Shared caches may not keep the file; the browser may reuse it for 86400 seconds, which is
    // one day.
    headers.setHeader(QStringLiteral("Cache-Control"), QStringLiteral("private, max-age=86400"));
    httpResponse->setStatusCode(HttpResponseStatusCode(200));
    // The body is read from the open file, so release() keeps the unique_ptr from closing it on
    // return.
    httpResponse->setMessageBody(file.release());
    return JsonResponse();
}

QString GetAttachmentJsonRequestHandler::contentDispositionOf(const QString &fileName, bool inlineShown)
{
    // For é"1.png the plain name becomes __1.png, while the exact one is sent as %C3%A9%221.png. A
    // quote or backslash left in place could end the quoted string early.
    QString plain = fileName;
    for (QChar &c : plain) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f || c == QLatin1Char('"') || c == QLatin1Char('\\'))
            c = QLatin1Char('_');
    }
    return QString::fromLatin1(inlineShown ? "inline" : "attachment") + QStringLiteral("; filename=\"") + plain
           + QStringLiteral("\"; filename*=UTF-8''") + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

} // namespace http_request_processor_impl
