#pragma once

#include "core/Response.h"
#include "settings/UserSelfRegistrationOptions.h"

namespace client_server_protocol {

// The self-registration options.
class UserSelfRegistrationOptionsResponse final : public Response
{
public:
    UserSelfRegistrationOptionsResponse();
    UserSelfRegistrationOptionsResponse(qint32 requestId, const ResponseError &error,
                                        const UserSelfRegistrationOptions &userSelfRegistrationOptions);

    static UserSelfRegistrationOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const UserSelfRegistrationOptions &userSelfRegistrationOptions() const { return m_userSelfRegistrationOptions; }

private:
    UserSelfRegistrationOptions m_userSelfRegistrationOptions;
};

} // namespace client_server_protocol
