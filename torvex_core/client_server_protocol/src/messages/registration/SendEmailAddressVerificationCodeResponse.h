#pragma once

#include "core/FieldsReply.h"
#include "messages/registration/SendEmailAddressVerificationCodeError.h"

namespace client_server_protocol {

// Whether the verification code was mailed, with a description of a failure; carries no error item.
class SendEmailAddressVerificationCodeResponse final
    : public FieldsReply<SendEmailAddressVerificationCodeResponse,
                         NetworkMessageType::SendEmailAddressVerificationCodeResponse,
                         SendEmailAddressVerificationCodeError, QString>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<2> form{.labels = {"m_sendEmailAddressVerificationCodeError.name()", "m_errorString"}};

    SendEmailAddressVerificationCodeError sendEmailAddressVerificationCodeError() const { return field<0>(); }
    const QString &errorString() const { return field<1>(); }
};

} // namespace client_server_protocol
