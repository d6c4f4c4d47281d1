#pragma once

#include "RequestHandler.h"
#include "core/ResponseError.h"
#include "impl/handlers/text_messages/TextMessageChangeForm.h"
#include "text_messages/TextMessage.h"

namespace network_message_processor_impl {

// The mechanics shared by the handlers that change one stored text message: find it, answer the not-found error
// when it is missing, else change the copy that was read, hand it whole to the engine and answer NoError.
class TextMessageChangeRequestHandler : public RequestHandler
{
protected:
    client_server_protocol::Response *changeTextMessage(qint64 textMessageId, const TextMessageChangeForm &form);

    // The answer to the request with this outcome.
    virtual client_server_protocol::Response *createResponse(const client_server_protocol::ResponseError &error) = 0;
    // Sets what the request changes on the message read, at nowUtcMillis, read once per request.
    virtual void change(TextMessage &textMessage, qint64 nowUtcMillis) const = 0;
};

} // namespace network_message_processor_impl
