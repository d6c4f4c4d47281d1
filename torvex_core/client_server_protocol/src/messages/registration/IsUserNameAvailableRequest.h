#pragma once

#include "core/Request.h"

#include <QString>

namespace client_server_protocol {

// Asks, before login, whether a user name is still free.
class IsUserNameAvailableRequest final : public Request
{
public:
    IsUserNameAvailableRequest();
    IsUserNameAvailableRequest(qint32 requestId, const QString &userName);

    static IsUserNameAvailableRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &userName() const { return m_userName; }

private:
    QString m_userName;
};

} // namespace client_server_protocol
