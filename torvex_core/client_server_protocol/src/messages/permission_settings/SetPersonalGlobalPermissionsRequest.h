#pragma once

#include "core/FieldsRequest.h"
#include "permissions/GlobalPermissions.h"

namespace client_server_protocol {

// Replaces a user's personal global permissions (kept with the user). Permission bytes that are no permission map
// refuse the request.
class SetPersonalGlobalPermissionsRequest final
    : public FieldsRequest<SetPersonalGlobalPermissionsRequest,
                           NetworkMessageType::SetPersonalGlobalPermissionsRequest, qint64, GlobalPermissions>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_userId", "m_personalGlobalPermissions.toString()"}};

    qint64 userId() const { return field<0>(); }
    const GlobalPermissions &personalGlobalPermissions() const { return field<1>(); }
};

} // namespace client_server_protocol
