#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// Whether self-registration is open and whether it needs a verified e-mail address; carries no error item.
class UserSelfRegistrationRequirementsResponse final : public Response
{
public:
    UserSelfRegistrationRequirementsResponse();
    UserSelfRegistrationRequirementsResponse(qint32 requestId, bool isUserSelfRegistrationEnabled,
                                             bool isEmailVerificationRequired);

    static UserSelfRegistrationRequirementsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    bool isUserSelfRegistrationEnabled() const { return m_isUserSelfRegistrationEnabled; }
    bool isEmailVerificationRequired() const { return m_isEmailVerificationRequired; }

private:
    bool m_isUserSelfRegistrationEnabled = false;
    bool m_isEmailVerificationRequired = false;
};

} // namespace client_server_protocol
