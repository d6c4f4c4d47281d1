#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// Whether the verification code checked is valid; carries no error item.
class CheckEmailAddressVerificationCodeResponse final : public Response
{
public:
    CheckEmailAddressVerificationCodeResponse();
    CheckEmailAddressVerificationCodeResponse(qint32 requestId, bool isVerificationCodeValid);

    static CheckEmailAddressVerificationCodeResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    bool isVerificationCodeValid() const { return m_isVerificationCodeValid; }

private:
    bool m_isVerificationCodeValid = false;
};

} // namespace client_server_protocol
