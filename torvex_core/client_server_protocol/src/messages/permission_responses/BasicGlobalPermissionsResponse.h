#pragma once

#include "messages/permission_responses/BasicPermissionsResponse.h"
#include "permissions/GlobalPermissions.h"

namespace client_server_protocol {

// The basic global permission set.
class BasicGlobalPermissionsResponse final
    : public BasicPermissionsResponse<BasicGlobalPermissionsResponse,
                                      NetworkMessageType::BasicGlobalPermissionsResponse, GlobalPermissions>
{
public:
    using BasicPermissionsResponse::BasicPermissionsResponse;

    static constexpr const char *permissionsLabel = "m_basicGlobalPermissions.toString()";

    const GlobalPermissions &basicGlobalPermissions() const { return permissions(); }
};

} // namespace client_server_protocol
