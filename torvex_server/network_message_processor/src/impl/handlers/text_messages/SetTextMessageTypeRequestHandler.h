#pragma once

#include "impl/handlers/text_messages/TextMessageChangeRequestHandlerOf.h"
#include "messages/text_message_properties/SetTextMessageTypeRequest.h"
#include "messages/text_message_properties/SetTextMessageTypeResponse.h"

namespace network_message_processor_impl {

// Turns a message into a plain one, an issue assigned to the sender, or a meeting of half an hour from now; fields of
// an earlier type stay.
class SetTextMessageTypeRequestHandler
    : public TextMessageChangeRequestHandlerOf<client_server_protocol::SetTextMessageTypeRequest,
                                               client_server_protocol::SetTextMessageTypeResponse,
                                               TextMessageChangeForm{.notFoundTextHasFullStop = false}>
{
public:
    using TextMessageChangeRequestHandlerOf::TextMessageChangeRequestHandlerOf;

protected:
    void change(TextMessage &textMessage, qint64 nowUtcMillis) const override;
};

} // namespace network_message_processor_impl
