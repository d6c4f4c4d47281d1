#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/text_messages/SendNudgeRequest.h"

namespace network_message_processor_impl {

// Nudges the listed members of a room, by event on their connections and by push on their devices.
class SendNudgeRequestHandler : public RequestHandlerOf<client_server_protocol::SendNudgeRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;

private:
    void sendNudges() const;
};

} // namespace network_message_processor_impl
