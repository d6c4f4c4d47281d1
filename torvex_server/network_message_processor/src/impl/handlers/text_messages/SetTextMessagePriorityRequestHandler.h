#pragma once

#include "impl/handlers/text_messages/TextMessageChangeRequestHandlerOf.h"
#include "messages/text_message_properties/SetTextMessagePriorityRequest.h"
#include "messages/text_message_properties/SetTextMessagePriorityResponse.h"

namespace network_message_processor_impl {

// Sets the priority of a message.
class SetTextMessagePriorityRequestHandler
    : public TextMessageChangeRequestHandlerOf<client_server_protocol::SetTextMessagePriorityRequest,
                                               client_server_protocol::SetTextMessagePriorityResponse,
                                               TextMessageChangeForm{.notFoundTextHasFullStop = false}>
{
public:
    using TextMessageChangeRequestHandlerOf::TextMessageChangeRequestHandlerOf;

protected:
    void change(TextMessage &textMessage, qint64 nowUtcMillis) const override;
};

} // namespace network_message_processor_impl
