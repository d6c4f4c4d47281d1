#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks, before login, whether the code typed is the one mailed to the address for that user name.
class CheckEmailAddressVerificationCodeRequest final
    : public FieldsRequest<CheckEmailAddressVerificationCodeRequest,
                           NetworkMessageType::CheckEmailAddressVerificationCodeRequest, QString, QString, QString>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<3> form{.labels = {"m_userName", "m_emailAddress", "m_verificationCode.size()"},
                                        .printsRequestId = true,
                                        .secretItems = {3},
                                        .sizeFields = {2}};

    const QString &userName() const { return field<0>(); }
    const QString &emailAddress() const { return field<1>(); }
    const QString &verificationCode() const { return field<2>(); }
};

} // namespace client_server_protocol
