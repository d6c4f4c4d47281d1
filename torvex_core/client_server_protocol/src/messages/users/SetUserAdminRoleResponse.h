#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms a user's new administrator role.
class SetUserAdminRoleResponse final
    : public ErrorOnlyResponse<SetUserAdminRoleResponse, NetworkMessageType::SetUserAdminRoleResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
