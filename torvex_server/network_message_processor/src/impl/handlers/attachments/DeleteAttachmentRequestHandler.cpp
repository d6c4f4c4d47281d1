/*
 * Deletes an attachment and then settles what becomes of its message, which is either deleted too
 * or marked edited and stored. An attachment whose message cannot be found is still deleted, and
 * nothing more is done.
 */
#include "impl/handlers/attachments/DeleteAttachmentRequestHandler.h"

#include "EngineErrorTexts.h"
#include "TextMessageEngine.h"
#include "impl/PermissionChecker.h"
#include "messages/text_messages/DeleteTextMessageRequest.h"
#include "services/ServerClock.h"
#include "text_messages/TextMessage.h"

namespace network_message_processor_impl {

QString DeleteAttachmentRequestHandler::notFoundErrorText(qint64 attachmentId) const
{
    return attachmentNotFoundErrorText(attachmentId);
}

QString DeleteAttachmentRequestHandler::change(const Attachment &stored)
{
    Engine *const engine = server()->engine();
    TextMessageEngine *const textMessages = engine->textMessageEngine();
    TextMessage textMessage = textMessages->findTextMessageByTextMessageId(stored.textMessageId());
    attachmentEngine()->deleteAttachment(stored.attachmentId());
    if (textMessage.isNull())
        return QString();
    // Asked of the checker itself: a refusal here only keeps the message, it is no denied request.
    const bool mayDeleteTextMessage =
        PermissionChecker(userId(), engine)
            .checkPermission(client_server_protocol::DeleteTextMessageRequest(0, textMessage.textMessageId()))
            .isGranted();
    // Asked after the deletion, so the attachment just removed is not counted. Asked before it,
    // the last attachment would count itself and its empty message would stay.
    const bool hasAttachmentsLeft =
        !attachmentEngine()->selectAttachmentsByTextMessageId(textMessage.textMessageId()).isEmpty();
    // All three conditions must hold: a message with text, even only spaces, or with one other
    // attachment is kept and marked edited.
    if (textMessage.text().isEmpty() && !hasAttachmentsLeft && mayDeleteTextMessage) {
        textMessages->deleteTextMessage(textMessage.textMessageId());
    } else {
        textMessage.markEditedBy(userId(), ServerClock::utcMillis());
        textMessages->updateTextMessage(textMessage);
    }
    return QString();
}

} // namespace network_message_processor_impl
