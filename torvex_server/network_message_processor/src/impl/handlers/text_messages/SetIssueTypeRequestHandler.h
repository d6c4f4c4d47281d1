#pragma once

#include "impl/handlers/text_messages/TextMessageChangeRequestHandlerOf.h"
#include "messages/text_message_properties/SetIssueTypeRequest.h"
#include "messages/text_message_properties/SetIssueTypeResponse.h"

namespace network_message_processor_impl {

// Sets the kind of an issue.
class SetIssueTypeRequestHandler
    : public TextMessageChangeRequestHandlerOf<client_server_protocol::SetIssueTypeRequest,
                                               client_server_protocol::SetIssueTypeResponse,
                                               TextMessageChangeForm{.notFoundTextHasFullStop = false}>
{
public:
    using TextMessageChangeRequestHandlerOf::TextMessageChangeRequestHandlerOf;

protected:
    void change(TextMessage &textMessage, qint64 nowUtcMillis) const override;
};

} // namespace network_message_processor_impl
