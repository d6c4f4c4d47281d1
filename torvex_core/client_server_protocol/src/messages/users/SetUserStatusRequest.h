#pragma once

#include "core/Request.h"
#include "enums/UserStatus.h"

namespace client_server_protocol {

// Gives a user account a new status (active, suspended, being deleted).
class SetUserStatusRequest final : public Request
{
public:
    SetUserStatusRequest();
    SetUserStatusRequest(qint32 requestId, qint64 userId, UserStatus userStatus);

    static SetUserStatusRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    UserStatus userStatus() const { return m_userStatus; }

private:
    qint64 m_userId = 0;
    UserStatus m_userStatus = UserStatus::Active;
};

} // namespace client_server_protocol
