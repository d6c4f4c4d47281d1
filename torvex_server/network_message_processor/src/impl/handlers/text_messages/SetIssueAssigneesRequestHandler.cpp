/*
 * Replaces the assignee list within the message's properties; the base class finds the message
 * before and stores it after.
 */
#include "impl/handlers/text_messages/SetIssueAssigneesRequestHandler.h"

namespace network_message_processor_impl {

void SetIssueAssigneesRequestHandler::change(TextMessage &textMessage, qint64) const
{
    TextMessageProperties properties = textMessage.properties();
    properties.m_issueAssignees = request().issueAssigneesUserIds();
    textMessage.setProperties(properties);
}

} // namespace network_message_processor_impl
