#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/permission_settings/SetPersonalGlobalPermissionsRequest.h"

namespace network_message_processor_impl {

// Replaces a user's personal server-wide permission layer; every other field of the account stays.
class SetPersonalGlobalPermissionsRequestHandler final
    : public RequestHandlerOf<client_server_protocol::SetPersonalGlobalPermissionsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
