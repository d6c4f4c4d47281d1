/*
 * Carries the outcome of an authentication as one value: success brings a user and perhaps a
 * session id, failure a code and a text that writeTo() turns into the answer. A default-built
 * result is Unauthorized, so one that was never filled in does not pass as success.
 */
#include "impl/UserAuthResult.h"

#include "impl/JsonResponse.h"

#include <QtDebug>

namespace http_request_processor_impl {

UserAuthResult UserAuthResult::success(const User &user, const QByteArray &userSessionId)
{
    UserAuthResult result;
    result.m_errorCode = ErrorCode::Success;
    result.m_user = user;
    result.m_userSessionId = userSessionId;
    return result;
}

UserAuthResult UserAuthResult::failure(ErrorCode errorCode, const QString &errorText)
{
    UserAuthResult result;
    result.m_errorCode = errorCode;
    result.m_errorText = errorText;
    return result;
}

HttpResponseStatusCode UserAuthResult::toHttpResponseStatusCode(ErrorCode errorCode)
{
    switch (errorCode) {
    case ErrorCode::Unauthorized:
        return HttpResponseStatusCode(401);
    case ErrorCode::BadRequest:
        return HttpResponseStatusCode(400);
    case ErrorCode::Success:
        return HttpResponseStatusCode(200);
    }
    // Reached only by a value outside the enumeration; it is logged and answered as a server
    // error.
    qCritical() << "Unhandled case" << int(errorCode);
    return HttpResponseStatusCode(500);
}

void UserAuthResult::writeTo(HttpResponse *response) const
{
    JsonResponse(toHttpResponseStatusCode(m_errorCode), m_errorText).writeTo(response);
}

} // namespace http_request_processor_impl
