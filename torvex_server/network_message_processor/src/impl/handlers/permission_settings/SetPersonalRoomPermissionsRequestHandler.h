#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/permission_settings/SetPersonalRoomPermissionsRequest.h"

namespace network_message_processor_impl {

// Replaces a member's personal permission layer in the room; the membership's flags stay.
class SetPersonalRoomPermissionsRequestHandler final
    : public RequestHandlerOf<client_server_protocol::SetPersonalRoomPermissionsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
