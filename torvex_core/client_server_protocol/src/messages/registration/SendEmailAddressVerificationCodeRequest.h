#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks, before login, that a verification code be mailed to the address of a person who wants that user name.
class SendEmailAddressVerificationCodeRequest final
    : public FieldsRequest<SendEmailAddressVerificationCodeRequest,
                           NetworkMessageType::SendEmailAddressVerificationCodeRequest, QString, QString>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_userName", "m_emailAddress"}, .printsRequestId = true};

    const QString &userName() const { return field<0>(); }
    const QString &emailAddress() const { return field<1>(); }
};

} // namespace client_server_protocol
