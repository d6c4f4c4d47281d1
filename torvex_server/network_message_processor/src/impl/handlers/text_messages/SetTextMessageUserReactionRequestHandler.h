#pragma once

#include "impl/handlers/text_messages/TextMessageChangeRequestHandlerOf.h"
#include "messages/text_message_properties/SetTextMessageUserReactionRequest.h"
#include "messages/text_message_properties/SetTextMessageUserReactionResponse.h"

namespace network_message_processor_impl {

// Sets, replaces or withdraws the sender's own reaction. The message counts as changed but not as edited: its
// readers stay.
class SetTextMessageUserReactionRequestHandler
    : public TextMessageChangeRequestHandlerOf<client_server_protocol::SetTextMessageUserReactionRequest,
                                               client_server_protocol::SetTextMessageUserReactionResponse,
                                               TextMessageChangeForm{.marksEdited = false}>
{
public:
    using TextMessageChangeRequestHandlerOf::TextMessageChangeRequestHandlerOf;

protected:
    void change(TextMessage &textMessage, qint64 nowUtcMillis) const override;
};

} // namespace network_message_processor_impl
