/*
 * Posts the message first, because the attachments need its id. onResponse() takes that id from
 * the response and hands it to an AddAttachmentsTask, whose result becomes the result of this
 * task.
 */
#include "impl/CreateTextMessageTask.h"

#include "impl/AddAttachmentsTask.h"
#include "impl/PostTextMessageJsonRequestHandler.h"
#include "messages/created_ids/CreateTextMessageResponse.h"

namespace http_request_processor_impl {

using client_server_protocol::CreateTextMessageResponse;

CreateTextMessageTask::CreateTextMessageTask(qint64 roomId, const QString &text, const QList<UploadedFile> &files,
                                             JsonRequestHandler *owner)
    : JsonRequestHandlerTask(owner)
    , m_roomId(roomId)
    , m_text(text)
    , m_files(files)
{
}

JsonResponse CreateTextMessageTask::start()
{
    if (startRequest(PostTextMessageJsonRequestHandler::plainTextRequest(m_roomId, m_text)))
        return JsonResponse();
    deleteLater();
    return JsonResponse::internalServerError(QStringLiteral("Fail to start CreateTextMessageRequest processing"));
}

void CreateTextMessageTask::onResponse(const client_server_protocol::Response &response)
{
    const auto *const created = dynamic_cast<const CreateTextMessageResponse *>(&response);
    if (!created) {
        finish(JsonResponse::internalServerError(QStringLiteral("CreateTextMessageResponse is null")));
        return;
    }
    // This check has to come first: AddAttachmentsTask reads its first file without looking
    // whether there is one.
    if (m_files.isEmpty()) {
        finish(JsonResponse());
        return;
    }
    auto *const attachments = new AddAttachmentsTask(m_roomId, created->createdTextMessageId(), m_files, owner());
    connect(attachments, &JsonRequestHandlerTask::finished, this, &CreateTextMessageTask::finish);
    // A failed start comes back as the return value and not through the finished signal, so it is
    // passed on by hand. The message is already posted by then.
    const JsonResponse started = attachments->start();
    if (!started.isOk())
        finish(started);
}

} // namespace http_request_processor_impl
