#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/text_messages/SendNudgeRequest.h"

namespace network_message_processor_impl {

// Nudges the listed members of a room, by event on their connections and by push on their devices.
class SendNudgeRequestHandler : public RequestHandlerOf<client_server_protocol::SendNudgeRequest>
{
public:
    // A listed id is nudged as often as it is listed, so the list's length bounds what one request sends.
    static constexpr qsizetype MaxUserIdCount = 1000;

    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;

private:
    void sendNudges() const;
};

} // namespace network_message_processor_impl
