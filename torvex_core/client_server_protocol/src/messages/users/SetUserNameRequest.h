#pragma once

#include "core/Request.h"

#include <QString>

namespace client_server_protocol {

// Gives a user account a new name.
class SetUserNameRequest final : public Request
{
public:
    SetUserNameRequest();
    SetUserNameRequest(qint32 requestId, qint64 userId, const QString &userName);

    static SetUserNameRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    const QString &userName() const { return m_userName; }

private:
    qint64 m_userId = 0;
    QString m_userName;
};

} // namespace client_server_protocol
