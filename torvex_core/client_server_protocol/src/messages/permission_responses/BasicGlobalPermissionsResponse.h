#pragma once

#include "core/FieldsReply.h"
#include "permissions/GlobalPermissions.h"

namespace client_server_protocol {

// The basic global permission set. No error item travels: the request id, then the set's bytes (bytes that
// are no permission map refuse the list).
class BasicGlobalPermissionsResponse final
    : public FieldsReply<BasicGlobalPermissionsResponse,
                         NetworkMessageType::BasicGlobalPermissionsResponse, GlobalPermissions>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<1> form{.labels = {"m_basicGlobalPermissions.toString()"}, .printsError = true};

    const GlobalPermissions &basicGlobalPermissions() const { return field<0>(); }
};

} // namespace client_server_protocol
