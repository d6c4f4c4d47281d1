/*
 * Takes one uploaded file through two stages. start() asks for the attachment record with a
 * CreateAttachmentRequest; its response leads through completeAttachment() to onFileStored(),
 * which sets the final state and ends the task. A failure to start is returned by start() itself,
 * and the task then schedules its own deletion; later outcomes go through finish(). Callers
 * therefore have to handle both ways.
 */
#include "impl/AddAttachmentTask.h"

#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "messages/text_messages/CreateAttachmentRequest.h"
#include "messages/text_messages/CreateAttachmentResponse.h"
#include "services/ServerClock.h"

namespace http_request_processor_impl {

using client_server_protocol::CreateAttachmentRequest;
using client_server_protocol::CreateAttachmentResponse;

namespace {

QString attachmentDataReadErrorText()
{
    return QStringLiteral("Attachment data read error");
}

} // namespace

AddAttachmentTask::AddAttachmentTask(qint64 roomId, qint64 textMessageId, const UploadedFile &file,
                                     JsonRequestHandler *owner)
    : JsonRequestHandlerTask(owner)
    , m_roomId(roomId)
    , m_textMessageId(textMessageId)
    , m_file(file)
{
}

JsonResponse AddAttachmentTask::start()
{
    // A null file is turned away before the request, so no attachment record comes into being for
    // it.
    if (m_file.isNull) {
        deleteLater();
        return JsonResponse::internalServerError(QStringLiteral("Can't start CreateAttachmentRequest processing"));
    }
    // A file without a body counts as 0 bytes and still gets its record.
    const qint64 fileSize = m_file.body ? m_file.body->size() : 0;
    // An ok response here says only that the request is under way; the outcome follows in
    // onResponse().
    if (startRequest(CreateAttachmentRequest(0, m_roomId, m_textMessageId, m_file.fileName, fileSize)))
        return JsonResponse();
    deleteLater();
    return JsonResponse::internalServerError(QStringLiteral("Cannot start CreateAttachmentRequest processing"));
}

void AddAttachmentTask::onResponse(const client_server_protocol::Response &response)
{
    const auto *const created = dynamic_cast<const CreateAttachmentResponse *>(&response);
    if (!created) {
        finish(JsonResponse::internalServerError(QStringLiteral("CreateAttachmentResponse is null")));
        return;
    }
    // A refused request carries no attachment: nothing may be stored under a null one's id.
    if (created->attachment().isNull()) {
        finish(JsonResponse::internalServerError(attachmentDataReadErrorText()));
        return;
    }
    completeAttachment(created->attachment());
}

void AddAttachmentTask::completeAttachment(const Attachment &attachment)
{
    // The record is written anew as a whole: state, checksum and modification time change, while
    // the ids, name, size, properties and creation time are carried over from the response.
    const qint64 nowMillis = ServerClock::utcMillis();
    AttachmentEngine *const engine = attachmentEngine();
    // The checksum is kept as the client sent it; the bytes are not hashed here.
    engine->updateAttachment(Attachment(attachment.attachmentId(), attachment.textMessageId(), attachment.roomId(),
                                        AttachmentState::UploadFromClientToServerInProgress, attachment.fileName(),
                                        attachment.fileSize(), m_file.checksum, attachment.properties(),
                                        attachment.createdUtcMillis(), nowMillis));
    AttachmentFileStorage *const storage = attachmentFileStorage();
    // Without a storage the && yields false, so this counts as a failed store and the record does
    // not stay in progress.
    onFileStored(attachment.attachmentId(),
                 storage && storage->placeStagedFile(attachment.attachmentId(), m_file.stagedPath));
}

void AddAttachmentTask::onFileStored(qint64 attachmentId, bool isStored)
{
    // The state is set before finish(), so whoever reacts to the end finds it final. After a
    // failure the record remains, marked as failed.
    attachmentEngine()->setAttachmentState(attachmentId, isStored ? AttachmentState::ReadyForDownloadFromServerToClient
                                                                  : AttachmentState::UploadFromClientToServerFailed);
    finish(isStored ? JsonResponse() : JsonResponse::internalServerError(attachmentDataReadErrorText()));
}

} // namespace http_request_processor_impl
