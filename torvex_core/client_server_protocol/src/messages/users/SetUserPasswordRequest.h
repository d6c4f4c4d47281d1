#pragma once

#include "core/Request.h"

#include <QString>

namespace client_server_protocol {

// Changes a user's password; the current one proves that the sender may.
class SetUserPasswordRequest final : public Request
{
public:
    SetUserPasswordRequest();
    SetUserPasswordRequest(qint32 requestId, qint64 userId, const QString &currentPassword, const QString &newPassword);

    static SetUserPasswordRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    const QString &currentPassword() const { return m_currentPassword; }
    const QString &newPassword() const { return m_newPassword; }

private:
    qint64 m_userId = 0;
    QString m_currentPassword;
    QString m_newPassword;
};

} // namespace client_server_protocol
