#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Makes a user an administrator or takes the role away.
class SetUserAdminRoleRequest final
    : public FieldsRequest<SetUserAdminRoleRequest, NetworkMessageType::SetUserAdminRoleRequest, qint64, bool>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_userId", "m_isAdmin"}};

    qint64 userId() const { return field<0>(); }
    bool isAdmin() const { return field<1>(); }
};

} // namespace client_server_protocol
