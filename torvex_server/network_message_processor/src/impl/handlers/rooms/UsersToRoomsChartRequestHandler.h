#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/UsersToRoomsChartRequest.h"

namespace network_message_processor_impl {

// Builds the sender's chart on the main thread and leaves the checksum and the answer to the global pool; ends in
// finalize when the pool's answer arrives.
class UsersToRoomsChartRequestHandler final : public RequestHandlerOf<client_server_protocol::UsersToRoomsChartRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    void start() override;
};

} // namespace network_message_processor_impl
