/*
 * Writes the requested status into a copy of the message's properties and puts it back; the other
 * properties keep their values.
 */
#include "impl/handlers/text_messages/SetIssueStatusRequestHandler.h"

namespace network_message_processor_impl {

void SetIssueStatusRequestHandler::change(TextMessage &textMessage, qint64) const
{
    TextMessageProperties properties = textMessage.properties();
    properties.m_issueStatus = request().issueStatus();
    textMessage.setProperties(properties);
}

} // namespace network_message_processor_impl
