/*
 * Builds the page list of a room's messages from data captured at construction. The handler's side
 * supplies request and map, and createResponse() later works from those members alone.
 */
#include "impl/handlers/text_messages/CreateTextMessagePagesResponseTask.h"

#include "messages/charts/TextMessagePagesResponse.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::TextMessagePagesRequest;
using client_server_protocol::TextMessagePagesResponse;

// Both arguments are stored as const members, so createResponse() does not depend on the caller's
// objects outliving the constructor call.
CreateTextMessagePagesResponseTask::CreateTextMessagePagesResponseTask(
    RequestHandler *handler, const TextMessagePagesRequest &request,
    const EntityIdToLastModifiedMap &textMessageIdToLastModifiedMap)
    : PoolResponseTask(handler)
    , m_request(request)
    , m_textMessageIdToLastModifiedMap(textMessageIdToLastModifiedMap)
{
}

Response *CreateTextMessagePagesResponseTask::createResponse()
{
    return new TextMessagePagesResponse(
        m_request.requestId(), m_request.roomId(),
        m_textMessageIdToLastModifiedMap.toEntityPageList(m_request.textMessagesPerPage()));
}

} // namespace network_message_processor_impl
