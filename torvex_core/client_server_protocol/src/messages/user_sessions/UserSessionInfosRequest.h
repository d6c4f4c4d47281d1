#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks for the current sessions of a user, with their descriptions.
class UserSessionInfosRequest final
    : public FieldsRequest<UserSessionInfosRequest, NetworkMessageType::UserSessionInfosRequest, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_userId"}, .printsMembersWhenNull = true};

    qint64 userId() const { return field<0>(); }
};

} // namespace client_server_protocol
