#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the basic global permissions were replaced.
class SetBasicGlobalPermissionsResponse final
    : public ErrorOnlyResponse<SetBasicGlobalPermissionsResponse,
                               NetworkMessageType::SetBasicGlobalPermissionsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
