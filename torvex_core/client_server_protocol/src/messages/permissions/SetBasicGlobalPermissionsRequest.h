#pragma once

#include "core/FieldsRequest.h"
#include "permissions/GlobalPermissions.h"

namespace client_server_protocol {

// Replaces the basic global permissions. Set bytes that are no permission map make the request wrong.
class SetBasicGlobalPermissionsRequest final
    : public FieldsRequest<SetBasicGlobalPermissionsRequest, NetworkMessageType::SetBasicGlobalPermissionsRequest,
                           GlobalPermissions>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_basicGlobalPermissions.toString()"}};

    const GlobalPermissions &basicGlobalPermissions() const { return field<0>(); }
};

} // namespace client_server_protocol
