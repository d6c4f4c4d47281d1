/*
 * Applies an edit to a stored message and builds the answer to it. change() overwrites type,
 * markup and text, then merges the request's serialized properties into the stored ones field by
 * field.
 */
#include "impl/handlers/text_messages/UpdateTextMessageRequestHandler.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::UpdateTextMessageResponse;

Response *UpdateTextMessageRequestHandler::createResponse(const ResponseError &error)
{
    // Only a success carries the message id; an error is answered without it.
    if (error.errorCode() != client_server_protocol::ResponseErrorCode::NoError)
        return new UpdateTextMessageResponse(request().requestId(), error);
    return new UpdateTextMessageResponse(request().requestId(), error, request().textMessageId());
}

void UpdateTextMessageRequestHandler::change(TextMessage &textMessage, qint64 nowUtcMillis) const
{
    textMessage.setTextMessageType(request().textMessageType());
    textMessage.setTextMarkupType(request().textMarkupType());
    textMessage.setText(request().text());
    const TextMessageProperties edited = TextMessageProperties::fromByteArray(request().properties());
    // Starts from the stored properties, not the decoded ones, so a field not assigned below keeps
    // its stored value. A new property that authors may edit has to be added here, or edits to it
    // are dropped.
    TextMessageProperties properties = textMessage.properties();
    properties.m_lastEditedUtcMillis = nowUtcMillis;
    properties.m_priority = edited.m_priority;
    properties.m_issueType = edited.m_issueType;
    properties.m_issueStatus = edited.m_issueStatus;
    properties.m_issueAssignees = edited.m_issueAssignees;
    properties.m_dateTimeDuration = edited.m_dateTimeDuration;
    properties.m_repliedToTextMessageId = edited.m_repliedToTextMessageId;
    textMessage.setProperties(properties);
}

} // namespace network_message_processor_impl
