#pragma once

#include "core/Response.h"
#include "messages/registration/SendEmailAddressVerificationCodeError.h"

#include <QString>

namespace client_server_protocol {

// Whether the verification code was mailed, with a description of a failure; carries no error item.
class SendEmailAddressVerificationCodeResponse final : public Response
{
public:
    SendEmailAddressVerificationCodeResponse();
    SendEmailAddressVerificationCodeResponse(
        qint32 requestId, SendEmailAddressVerificationCodeError sendEmailAddressVerificationCodeError,
        const QString &errorString);

    static SendEmailAddressVerificationCodeResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    SendEmailAddressVerificationCodeError sendEmailAddressVerificationCodeError() const
    {
        return m_sendEmailAddressVerificationCodeError;
    }
    const QString &errorString() const { return m_errorString; }

private:
    SendEmailAddressVerificationCodeError m_sendEmailAddressVerificationCodeError;
    QString m_errorString;
};

} // namespace client_server_protocol
