#pragma once

#include "core/FieldsRequest.h"
#include "users/UserProperties.h"

#include <QString>

namespace client_server_protocol {

// Asks the server to create an account with a name, a password and personal fields. Older clients send no
// properties: a missing or mistyped properties item reads as empty bytes.
class CreateUserRequest final
    : public FieldsRequest<CreateUserRequest, NetworkMessageType::CreateUserRequest, QString, QString, UserProperties>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<3> form{
        .labels = {"m_userName", "m_password.length()", "m_userProperties.toString()"},
        .secretItems = {2},
        .sizeFields = {1},
        .decodedWhenMissing = {2},
        .lastFieldTolerated = true};

    const QString &userName() const { return field<0>(); }
    const QString &password() const { return field<1>(); }
    const UserProperties &userProperties() const { return field<2>(); }
};

} // namespace client_server_protocol
