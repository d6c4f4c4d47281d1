#pragma once

#include "core/Request.h"
#include "settings/UserSelfRegistrationOptions.h"

namespace client_server_protocol {

// Replaces the self-registration options.
class SetUserSelfRegistrationOptionsRequest final : public Request
{
public:
    SetUserSelfRegistrationOptionsRequest();
    SetUserSelfRegistrationOptionsRequest(qint32 requestId,
                                          const UserSelfRegistrationOptions &userSelfRegistrationOptions);

    static SetUserSelfRegistrationOptionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const UserSelfRegistrationOptions &userSelfRegistrationOptions() const { return m_userSelfRegistrationOptions; }

private:
    UserSelfRegistrationOptions m_userSelfRegistrationOptions;
};

} // namespace client_server_protocol
