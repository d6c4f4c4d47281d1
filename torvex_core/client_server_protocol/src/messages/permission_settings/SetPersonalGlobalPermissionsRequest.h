#pragma once

#include "core/Request.h"
#include "permissions/GlobalPermissions.h"

namespace client_server_protocol {

// Replaces a user's personal global permissions (kept with the user).
class SetPersonalGlobalPermissionsRequest final : public Request
{
public:
    SetPersonalGlobalPermissionsRequest();
    SetPersonalGlobalPermissionsRequest(qint32 requestId, qint64 userId,
                                        const GlobalPermissions &personalGlobalPermissions);

    qint64 userId() const { return m_userId; }
    const GlobalPermissions &personalGlobalPermissions() const { return m_personalGlobalPermissions; }

    // Permission bytes that are no permission map refuse the request.
    static SetPersonalGlobalPermissionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_userId = 0;
    GlobalPermissions m_personalGlobalPermissions;
};

} // namespace client_server_protocol
