#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/text_messages/ClearChatHistoryRequest.h"

namespace network_message_processor_impl {

// Answers at once and clears the room's history 100 ms later, from a timer of the server object: the clearing
// outlives the handler, and is dropped when the server goes first.
class ClearChatHistoryRequestHandler final : public RequestHandlerOf<client_server_protocol::ClearChatHistoryRequest>
{
public:
    static constexpr qint64 ClearingDelayMillis = 100;

    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;

private:
    void scheduleClearing(const TimeRange &range) const;
};

} // namespace network_message_processor_impl
