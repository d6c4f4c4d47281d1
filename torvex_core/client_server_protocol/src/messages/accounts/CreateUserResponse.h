#pragma once

#include "core/Response.h"
#include "users/User.h"

namespace client_server_protocol {

// The outcome of creating a user account, with the user created. The user's password hash never travels: the
// user's byte form carries it empty, since no hash or verifier is ever sent to a client.
// Hand-written: the user travels in its entity form, which no field codec covers.
class CreateUserResponse final : public Response
{
public:
    CreateUserResponse();
    CreateUserResponse(qint32 requestId, const ResponseError &error, const User &createdUser);

    static CreateUserResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const User &createdUser() const { return m_createdUser; }

private:
    User m_createdUser;
};

} // namespace client_server_protocol
