#pragma once

#include "core/FieldsRequest.h"
#include "enums/UserStatus.h"

namespace client_server_protocol {

// Gives a user account a new status (active, suspended, being deleted).
class SetUserStatusRequest final
    : public FieldsRequest<SetUserStatusRequest, NetworkMessageType::SetUserStatusRequest, qint64, UserStatus>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_userId", "m_userStatus.name()"}};

    qint64 userId() const { return field<0>(); }
    UserStatus userStatus() const { return field<1>(); }
};

} // namespace client_server_protocol
