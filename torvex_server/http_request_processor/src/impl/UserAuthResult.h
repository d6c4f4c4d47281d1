#pragma once

#include "HttpResponseStatusCode.h"
#include "users/User.h"

#include <QByteArray>
#include <QString>

class HttpResponse;

namespace http_request_processor_impl {

// Who sent a Web API request, or why that is not known.
class UserAuthResult
{
public:
    enum class ErrorCode { Unauthorized = 0, BadRequest = 1, Success = 2 };

    UserAuthResult() = default;

    // The session id is empty for a caller with an access token or Basic credentials.
    static UserAuthResult success(const User &user, const QByteArray &userSessionId);
    static UserAuthResult failure(ErrorCode errorCode, const QString &errorText);

    ErrorCode errorCode() const { return m_errorCode; }
    bool isSuccess() const { return m_errorCode == ErrorCode::Success; }
    const QString &errorText() const { return m_errorText; }
    const User &user() const { return m_user; }
    const QByteArray &userSessionId() const { return m_userSessionId; }

    static HttpResponseStatusCode toHttpResponseStatusCode(ErrorCode errorCode);
    // The failure as the JSON answer.
    void writeTo(HttpResponse *response) const;

private:
    ErrorCode m_errorCode = ErrorCode::Unauthorized;
    QString m_errorText;
    User m_user;
    QByteArray m_userSessionId;
};

} // namespace http_request_processor_impl
