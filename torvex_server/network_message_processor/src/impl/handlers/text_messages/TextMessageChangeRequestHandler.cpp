#include "impl/handlers/text_messages/TextMessageChangeRequestHandler.h"

#include "Engine.h"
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
        QString text = QStringLiteral("TextMessage not found by textMessageId=") + QString::number(textMessageId);
        if (form.notFoundTextHasFullStop)
            text += QLatin1Char('.');
        return createResponse(ResponseError::commonError(text));
    }
    const qint64 now = ServerClock::utcMillis();
    change(textMessage, now);
    if (form.marksEdited)
        textMessage.markEditedBy(userId(), now);
    textMessages->updateTextMessage(textMessage);
    return createResponse(ResponseError());
}

} // namespace network_message_processor_impl
