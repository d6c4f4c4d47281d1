#pragma once

#include "impl/handlers/text_messages/TextMessageChangeRequestHandlerOf.h"
#include "messages/text_messages/SetIssueAssigneesRequest.h"
#include "messages/text_messages/SetIssueAssigneesResponse.h"

namespace network_message_processor_impl {

// Replaces the assignees of an issue with the list as received: order, repeats and ids unchecked.
class SetIssueAssigneesRequestHandler
    : public TextMessageChangeRequestHandlerOf<client_server_protocol::SetIssueAssigneesRequest,
                                               client_server_protocol::SetIssueAssigneesResponse,
                                               TextMessageChangeForm{}>
{
public:
    using TextMessageChangeRequestHandlerOf::TextMessageChangeRequestHandlerOf;

protected:
    void change(TextMessage &textMessage, qint64 nowUtcMillis) const override;
};

} // namespace network_message_processor_impl
