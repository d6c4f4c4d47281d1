/*
 * Adds an attachment to a message in three steps: find the message, have the engine create the
 * record, then mark the message edited and store it. A failure in the first two steps, or a
 * negative size before them, logs a warning and answers with a default Attachment in place of the
 * record.
 */
#include "impl/handlers/attachments/CreateAttachmentRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "TextMessageEngine.h"
#include "messages/text_messages/CreateAttachmentResponse.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"
#include "text_messages/TextMessage.h"

#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::CreateAttachmentResponse;
using client_server_protocol::Response;

Response *CreateAttachmentRequestHandler::handle()
{
    const qint32 requestId = request().requestId();
    // No file can have a negative size, and no upload could ever complete it.
    if (request().fileSize() < 0) {
        qWarning() << "Attempt to create an attachment of negative size:" << request().fileSize();
        return new CreateAttachmentResponse(requestId, Attachment());
    }
    Engine *const engine = server()->engine();
    TextMessageEngine *const textMessages = engine->textMessageEngine();
    // With any id other than -1 the message is found by that id alone, and the request's room id
    // plays no part.
    TextMessage textMessage =
        request().textMessageId() == -1
            ? textMessages->lastTextMessageByUserIdAndRoomId(userId(), request().roomId())
            : textMessages->findTextMessageByTextMessageId(request().textMessageId());
    if (textMessage.isNull()) {
        qWarning("Attempt to create attachments for non-existent TextMessage.");
        return new CreateAttachmentResponse(requestId, Attachment());
    }
    const Attachment attachment = engine->attachmentEngine()->createAttachmentForTextMessage(
        textMessage.textMessageId(), request().fileName(), request().fileSize());
    if (attachment.isNull()) {
        qWarning("Cannot create Attachment.");
        return new CreateAttachmentResponse(requestId, Attachment());
    }
    // Reached only once the record exists, so a failed creation does not mark the message edited.
    // The mark is set on the local textMessage, which updateTextMessage then hands to the engine.
    textMessage.markEditedBy(userId(), ServerClock::utcMillis());
    textMessages->updateTextMessage(textMessage);
    return new CreateAttachmentResponse(requestId, attachment);
}

} // namespace network_message_processor_impl
