#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Makes a user an administrator or takes the role away.
class SetUserAdminRoleRequest final : public Request
{
public:
    SetUserAdminRoleRequest();
    SetUserAdminRoleRequest(qint32 requestId, qint64 userId, bool isAdmin);

    static SetUserAdminRoleRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    bool isAdmin() const { return m_isAdmin; }

private:
    qint64 m_userId = 0;
    bool m_isAdmin = false;
};

} // namespace client_server_protocol
