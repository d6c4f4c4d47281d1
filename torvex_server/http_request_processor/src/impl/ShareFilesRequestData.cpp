/*
 * Reads a multipart upload into one message text and a list of files. The part headers decide the
 * role: a named part with a body is a file, an unnamed JSON part is the message, and other parts
 * are ignored. The first check that fails sets the answer and returns a null record; isNull turns
 * false only at the end, so a caller never gets half an upload.
 */
#include "impl/ShareFilesRequestData.h"

#include "HttpRequest.h"
#include "impl/JsonResponse.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace http_request_processor_impl {

namespace {

bool isFilePart(const HttpFormDataPart &part)
{
    return !UploadedFile::fileNameOf(part).isEmpty() && part.hasBody();
}

bool isMessagePart(const HttpFormDataPart &part)
{
    // A JSON document sent as an attachment has this content type too; its file name keeps it from
    // being taken for the message. The prefix match also admits "application/json; charset=utf-8".
    return !isFilePart(part)
           && part.headers().contentType().trimmed().startsWith(QLatin1String("application/json"), Qt::CaseInsensitive)
           && part.hasBody();
}

} // namespace

ShareFilesRequestData ShareFilesRequestData::parse(const HttpRequest &request, JsonResponse *answer)
{
    const QList<HttpFormDataPart> &parts = request.formDataParts();
    if (parts.isEmpty()) {
        *answer = JsonResponse::badRequest(QStringLiteral("Empty request body"));
        return ShareFilesRequestData();
    }
    const auto message = std::find_if(parts.begin(), parts.end(), isMessagePart);
    if (message == parts.end()) {
        *answer = JsonResponse::badRequest(QStringLiteral("Message part not found"));
        return ShareFilesRequestData();
    }
    QIODevice *const messageBody = message->body().data();
    // Checked before readAll() so that an oversized part never reaches memory; exactly 8388608
    // bytes still pass.
    if (messageBody->size() > MaximumMessagePartSize) {
        *answer = JsonResponse::badRequest(QStringLiteral("Text message part too large"));
        return ShareFilesRequestData();
    }
    messageBody->seek(0);
    const QByteArray json = messageBody->readAll();
    messageBody->seek(0);
    if (json.isEmpty()) {
        *answer = JsonResponse::badRequest(QStringLiteral("Empty text message part"));
        return ShareFilesRequestData();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        *answer = JsonResponse::fromJsonParseError(error);
        return ShareFilesRequestData();
    }
    ShareFilesRequestData data;
    // A missing or non-string "content" gives an empty text, not a refusal.
    data.text = document.object().value(QStringLiteral("content")).toString();
    for (const HttpFormDataPart &part : parts) {
        if (!isFilePart(part))
            continue;
        const UploadedFile file = UploadedFile::fromPart(part, answer);
        if (file.isNull)
            return ShareFilesRequestData();
        data.files.append(file);
    }
    data.isNull = false;
    return data;
}

} // namespace http_request_processor_impl
