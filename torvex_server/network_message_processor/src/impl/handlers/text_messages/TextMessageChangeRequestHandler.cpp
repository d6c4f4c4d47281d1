/*
 * Runs the find, change and store sequence for derived handlers, which supply the change and the
 * response type.
 */
#include "impl/handlers/text_messages/TextMessageChangeRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "TextMessageEngine.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *TextMessageChangeRequestHandler::changeTextMessage(qint64 textMessageId, const TextMessageChangeForm &form)
{
    TextMessageEngine *const textMessages = server()->engine()->textMessageEngine();
    TextMessage textMessage = textMessages->findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull()) {
        const QString text = textMessageNotFoundErrorText(textMessageId);
        // chopped(1) removes the final full stop, so a text ending in "42." ends in "42".
        return createResponse(ResponseError::commonError(form.notFoundTextHasFullStop ? text : text.chopped(1)));
    }
    // One reading serves both the change and the edit stamp, so their times agree.
    const qint64 now = ServerClock::utcMillis();
    change(textMessage, now);
    if (form.marksEdited)
        textMessage.markEditedBy(userId(), now);
    // The engine gets the message after both steps; until then just the local copy has changed.
    textMessages->updateTextMessage(textMessage);
    return createResponse(ResponseError());
}

} // namespace network_message_processor_impl
