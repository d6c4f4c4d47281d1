/*
 * Changes the issue type alone: properties are read, one field is replaced and the whole is set
 * again.
 */
#include "impl/handlers/text_messages/SetIssueTypeRequestHandler.h"

namespace network_message_processor_impl {

void SetIssueTypeRequestHandler::change(TextMessage &textMessage, qint64) const
{
    TextMessageProperties properties = textMessage.properties();
    properties.m_issueType = request().issueType();
    textMessage.setProperties(properties);
}

} // namespace network_message_processor_impl
