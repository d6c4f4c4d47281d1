/*
 * Logs a Web client in with the user name and password from a JSON body. The base class runs the
 * protocol login; on its response, finish writes the session cookie first and then lets the base
 * build the body through responseToBody, which gives either the session data or a 401.
 */
#include "impl/PostLoginJsonRequestHandler.h"

#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "impl/TorvexUserSessionIdCookie.h"
#include "impl/UserAuthenticator.h"
#include "messages/connection/LoginRequest.h"
#include "messages/login/LoginResponse.h"

#include <QJsonDocument>

namespace http_request_processor_impl {

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using client_server_protocol::Request;
using client_server_protocol::Response;

client_server_protocol::Request *PostLoginJsonRequestHandler::createRequest()
{
    const HttpRequestContext *const requestContext = context();
    if (!requestContext)
        return nullptr;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(requestContext->request()->messageBody(), &error);
    // Malformed JSON makes no request, so the base class answers 400.
    if (error.error != QJsonParseError::NoError)
        return nullptr;
    // Valid JSON that is not an object gives an empty one, and missing members become empty
    // strings; the login itself then decides.
    const QJsonObject object = document.object();
    return new LoginRequest(Request::nextRequestId(), object.value(QLatin1String("userName")).toString(),
                            object.value(QLatin1String("password")).toString(), ClientType::Web, QString(), false);
}

QJsonObject PostLoginJsonRequestHandler::responseToJson(const Response &response)
{
    // The cast relies on responseToBody having checked the type.
    const auto &loginResponse = static_cast<const LoginResponse &>(response);
    // The id is binary, so it is sent as hex: the bytes 0A FF become "0aff".
    return QJsonObject{{QStringLiteral("userId"), loginResponse.userId()},
                       {QStringLiteral("userSessionId"), QString::fromLatin1(loginResponse.userSessionId().toHex())}};
}

JsonResponse PostLoginJsonRequestHandler::responseToBody(const Response &response)
{
    // Every failure gets the same text, so the answer does not tell which part was wrong.
    const auto *const loginResponse = dynamic_cast<const LoginResponse *>(&response);
    if (!loginResponse || loginResponse->status().value() != LoginResponseStatus::Success)
        return JsonResponse(HttpResponseStatusCode(401), UserAuthenticator::invalidCredentialsText());
    return JsonRequestHandler::responseToBody(response);
}

void PostLoginJsonRequestHandler::finish(Response *response)
{
    const auto *const loginResponse = dynamic_cast<const LoginResponse *>(response);
    const bool isSuccess = loginResponse && loginResponse->status().value() == LoginResponseStatus::Success;
    // Empty after a failure, so that a browser's earlier session cookie is replaced.
    if (HttpRequestContext *const requestContext = context())
        TorvexUserSessionIdCookie(isSuccess ? loginResponse->userSessionId() : QByteArray())
            .writeTo(requestContext->response());
    // Must come last: it deletes the response that loginResponse points to, and sends the answer
    // with the cookie.
    JsonRequestHandler::finish(response);
}

} // namespace http_request_processor_impl
