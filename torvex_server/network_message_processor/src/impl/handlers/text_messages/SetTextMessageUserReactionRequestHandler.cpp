/*
 * Records the sender's reaction in the message's properties and stamps the change time.
 */
#include "impl/handlers/text_messages/SetTextMessageUserReactionRequestHandler.h"

namespace network_message_processor_impl {

void SetTextMessageUserReactionRequestHandler::change(TextMessage &textMessage, qint64 nowUtcMillis) const
{
    TextMessageProperties properties = textMessage.properties();
    properties.m_userReactions.setUserReaction(userId(), request().reactionUnicodeText(), nowUtcMillis);
    textMessage.setProperties(properties);
    // With marksEdited false the base class skips markEditedBy(), so the time is set here.
    textMessage.setLastModifiedUtcMillis(nowUtcMillis);
}

} // namespace network_message_processor_impl
