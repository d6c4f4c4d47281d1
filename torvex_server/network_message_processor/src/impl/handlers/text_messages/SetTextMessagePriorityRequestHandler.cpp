/*
 * Replaces the priority in the message's properties; the time argument goes unused, as the base
 * class does the edit stamp.
 */
#include "impl/handlers/text_messages/SetTextMessagePriorityRequestHandler.h"

namespace network_message_processor_impl {

void SetTextMessagePriorityRequestHandler::change(TextMessage &textMessage, qint64) const
{
    TextMessageProperties properties = textMessage.properties();
    properties.m_priority = request().textMessagePriority();
    textMessage.setProperties(properties);
}

} // namespace network_message_processor_impl
