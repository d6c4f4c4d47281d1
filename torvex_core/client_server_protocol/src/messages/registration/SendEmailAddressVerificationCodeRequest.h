#pragma once

#include "core/Request.h"

#include <QString>

namespace client_server_protocol {

// Asks, before login, that a verification code be mailed to the address of a person who wants that user name.
class SendEmailAddressVerificationCodeRequest final : public Request
{
public:
    SendEmailAddressVerificationCodeRequest();
    SendEmailAddressVerificationCodeRequest(qint32 requestId, const QString &userName, const QString &emailAddress);

    static SendEmailAddressVerificationCodeRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &userName() const { return m_userName; }
    const QString &emailAddress() const { return m_emailAddress; }

private:
    QString m_userName;
    QString m_emailAddress;
};

} // namespace client_server_protocol
