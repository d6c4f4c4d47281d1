#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether a user's personal global permissions were replaced.
class SetPersonalGlobalPermissionsResponse final
    : public ErrorOnlyResponse<SetPersonalGlobalPermissionsResponse,
                               NetworkMessageType::SetPersonalGlobalPermissionsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
