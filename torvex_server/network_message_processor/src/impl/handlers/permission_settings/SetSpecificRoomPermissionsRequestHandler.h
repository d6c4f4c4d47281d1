#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/permission_settings/SetSpecificRoomPermissionsRequest.h"

namespace network_message_processor_impl {

// Replaces the room's own permission layer; the room's membership rules stay.
class SetSpecificRoomPermissionsRequestHandler final
    : public RequestHandlerOf<client_server_protocol::SetSpecificRoomPermissionsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
