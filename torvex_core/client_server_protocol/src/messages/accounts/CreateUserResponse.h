#pragma once

#include "core/FieldsResponse.h"
#include "impl/UserSerializer.h"

namespace client_server_protocol {

// The outcome of creating a user account, with the user created. The user's password hash never travels: the
// user's byte form carries it empty, since no hash or verifier is ever sent to a client.
class CreateUserResponse final
    : public FieldsResponse<CreateUserResponse, NetworkMessageType::CreateUserResponse, User>
{
public:
    using FieldsResponse::FieldsResponse;
    static constexpr FieldsForm<1> form{.labels = {"m_createdUser.toString()"}};
    const User &createdUser() const { return field<0>(); }
};

} // namespace client_server_protocol
