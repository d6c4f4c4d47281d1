#pragma once

#include "impl/handlers/text_messages/TextMessageChangeRequestHandlerOf.h"
#include "messages/created_ids/UpdateTextMessageResponse.h"
#include "messages/text_messages/UpdateTextMessageRequest.h"

namespace network_message_processor_impl {

// Replaces a message's type, markup, text and the six properties an author edits. Readers, reactions and the
// time of the last edit are the server's: the request's values for them are ignored.
class UpdateTextMessageRequestHandler
    : public TextMessageChangeRequestHandlerOf<client_server_protocol::UpdateTextMessageRequest,
                                               client_server_protocol::UpdateTextMessageResponse,
                                               TextMessageChangeForm{}>
{
public:
    using TextMessageChangeRequestHandlerOf::TextMessageChangeRequestHandlerOf;

protected:
    client_server_protocol::Response *createResponse(const client_server_protocol::ResponseError &error) override;
    void change(TextMessage &textMessage, qint64 nowUtcMillis) const override;
};

} // namespace network_message_processor_impl
