#pragma once

#include "impl/handlers/text_messages/TextMessageChangeRequestHandlerOf.h"
#include "messages/text_message_properties/SetIssueStatusRequest.h"
#include "messages/text_message_properties/SetIssueStatusResponse.h"

namespace network_message_processor_impl {

// Sets the status of an issue.
class SetIssueStatusRequestHandler
    : public TextMessageChangeRequestHandlerOf<client_server_protocol::SetIssueStatusRequest,
                                               client_server_protocol::SetIssueStatusResponse,
                                               TextMessageChangeForm{.notFoundTextHasFullStop = false}>
{
public:
    using TextMessageChangeRequestHandlerOf::TextMessageChangeRequestHandlerOf;

protected:
    void change(TextMessage &textMessage, qint64 nowUtcMillis) const override;
};

} // namespace network_message_processor_impl
