#pragma once

#include "core/Request.h"
#include "users/UserProperties.h"

#include <QString>

namespace client_server_protocol {

// Asks the server to create an account with a name, a password and personal fields.
// Hand-written: a missing or mistyped properties item reads as empty properties.
class CreateUserRequest final : public Request
{
public:
    CreateUserRequest();
    CreateUserRequest(qint32 requestId, const QString &userName, const QString &password,
                      const UserProperties &userProperties);

    static CreateUserRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    const UserProperties &userProperties() const { return m_userProperties; }

private:
    QString m_userName;
    QString m_password;
    UserProperties m_userProperties;
};

} // namespace client_server_protocol
