#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/UsersByUserIdsRequest.h"

namespace network_message_processor_impl {

// The accounts of the ids that have one, each once, ascending.
class UsersByUserIdsRequestHandler : public RequestHandlerOf<client_server_protocol::UsersByUserIdsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
