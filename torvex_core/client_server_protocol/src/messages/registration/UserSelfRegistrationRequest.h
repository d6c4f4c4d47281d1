#pragma once

#include "core/Request.h"

#include <QString>

namespace client_server_protocol {

// Registers an account before login: user name, password, e-mail address and the code mailed to it.
class UserSelfRegistrationRequest final : public Request
{
public:
    UserSelfRegistrationRequest();
    UserSelfRegistrationRequest(qint32 requestId, const QString &userName, const QString &password,
                                const QString &emailAddress, const QString &verificationCode);

    static UserSelfRegistrationRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    const QString &emailAddress() const { return m_emailAddress; }
    const QString &verificationCode() const { return m_verificationCode; }

private:
    QString m_userName;
    QString m_password;
    QString m_emailAddress;
    QString m_verificationCode;
};

} // namespace client_server_protocol
