#pragma once

#include "core/FieldsReply.h"
#include "messages/login/LoginResponseStatus.h"

#include <QByteArray>

namespace client_server_protocol {

// The outcome of a login and, on success, the session it opened. It has no error item on the wire: the status
// alone tells the client how the login ended, and an error reply's error never reaches the wire, which carries
// UnknownError. Older servers ended the list after the session id: a user id left out reads as -1, a cloud flag
// left out as false.
class LoginResponse final
    : public FieldsReply<LoginResponse, NetworkMessageType::LoginResponse, LoginResponseStatus, QByteArray, qint64,
                         bool>
{
public:
    using FieldsReply::FieldsReply;
    static constexpr FieldsForm<4> form{
        .labels = {"m_status.name()", "m_userSessionId.size()", "m_userId", "m_isCloudModeEnabled"},
        .secretItems = {2},
        .printsError = true,
        .hasErrorReply = true,
        .optionalFieldsFrom = 2,
        .leftOutInteger = -1};
    LoginResponseStatus status() const { return field<0>(); }
    // A credential: never logged or printed, only its length.
    const QByteArray &userSessionId() const { return field<1>(); }
    qint64 userId() const { return field<2>(); }
    bool isCloudModeEnabled() const { return field<3>(); }
};

} // namespace client_server_protocol
