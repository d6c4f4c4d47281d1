#pragma once

#include "core/FieldsRequest.h"

#include <QString>

namespace client_server_protocol {

// Registers an account before login: user name, password, e-mail address and the code mailed to it. The password
// and the code show by their lengths alone, in the text and in the "Wrong args:" line.
class UserSelfRegistrationRequest final
    : public FieldsRequest<UserSelfRegistrationRequest, NetworkMessageType::UserSelfRegistrationRequest, QString,
                           QString, QString, QString>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<4> form{
        .labels = {"m_userName", "m_password.size()", "m_emailAddress", "m_verificationCode.size()"},
        .printsRequestId = true,
        .secretItems = {2, 4},
        .sizeFields = {1, 3}};

    const QString &userName() const { return field<0>(); }
    const QString &password() const { return field<1>(); }
    const QString &emailAddress() const { return field<2>(); }
    const QString &verificationCode() const { return field<3>(); }
};

} // namespace client_server_protocol
