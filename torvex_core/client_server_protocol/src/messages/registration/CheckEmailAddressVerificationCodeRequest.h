#pragma once

#include "core/Request.h"

#include <QString>

namespace client_server_protocol {

// Asks, before login, whether the code typed is the one mailed to the address for that user name.
class CheckEmailAddressVerificationCodeRequest final : public Request
{
public:
    CheckEmailAddressVerificationCodeRequest();
    CheckEmailAddressVerificationCodeRequest(qint32 requestId, const QString &userName, const QString &emailAddress,
                                             const QString &verificationCode);

    static CheckEmailAddressVerificationCodeRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &userName() const { return m_userName; }
    const QString &emailAddress() const { return m_emailAddress; }
    const QString &verificationCode() const { return m_verificationCode; }

private:
    QString m_userName;
    QString m_emailAddress;
    QString m_verificationCode;
};

} // namespace client_server_protocol
