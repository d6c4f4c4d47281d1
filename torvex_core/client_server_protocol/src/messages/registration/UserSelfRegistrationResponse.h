#pragma once

#include "core/Response.h"
#include "messages/registration/UserSelfRegistrationError.h"

namespace client_server_protocol {

// The outcome of a self-registration; carries no error item.
class UserSelfRegistrationResponse final : public Response
{
public:
    UserSelfRegistrationResponse();
    UserSelfRegistrationResponse(qint32 requestId, UserSelfRegistrationError userSelfRegistrationError);

    static UserSelfRegistrationResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    UserSelfRegistrationError userSelfRegistrationError() const { return m_userSelfRegistrationError; }

private:
    UserSelfRegistrationError m_userSelfRegistrationError;
};

} // namespace client_server_protocol
