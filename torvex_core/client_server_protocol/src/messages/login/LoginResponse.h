#pragma once

#include "core/Response.h"
#include "messages/login/LoginResponseStatus.h"

#include <QByteArray>

namespace client_server_protocol {

// The outcome of a login and, on success, the session it opened. It has no error item on the wire: the status
// alone tells the client how the login ended.
// Hand-written: the user id and the cloud flag are an optional tail with defaults of their own.
class LoginResponse final : public Response
{
public:
    LoginResponse();
    // An error reply: the error stays here and never reaches the wire, which carries UnknownError.
    LoginResponse(qint32 requestId, const ResponseError &error);
    LoginResponse(qint32 requestId, LoginResponseStatus status, const QByteArray &userSessionId, qint64 userId,
                  bool isCloudModeEnabled);

    static LoginResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    LoginResponseStatus status() const { return m_status; }
    // A credential: never logged or printed, only its length.
    const QByteArray &userSessionId() const { return m_userSessionId; }
    qint64 userId() const { return m_userId; }
    bool isCloudModeEnabled() const { return m_isCloudModeEnabled; }

private:
    LoginResponseStatus m_status = LoginResponseStatus::UnknownError;
    QByteArray m_userSessionId;
    qint64 m_userId = 0;
    bool m_isCloudModeEnabled = false;
};

} // namespace client_server_protocol
