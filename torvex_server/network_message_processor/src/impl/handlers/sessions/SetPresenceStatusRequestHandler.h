#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/connection/SetPresenceStatusRequest.h"

namespace network_message_processor_impl {

// Records the status the session's user chose; the presence others see follows on a later turn.
class SetPresenceStatusRequestHandler : public RequestHandlerOf<client_server_protocol::SetPresenceStatusRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
