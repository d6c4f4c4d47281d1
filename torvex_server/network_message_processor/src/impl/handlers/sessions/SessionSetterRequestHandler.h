/*
 * One template serves four requests that differ only in which value they carry and which session
 * setter receives it. Each alias at the end names a request class, its response class, the
 * request's getter and the matching UserSession setter. Getter and setter are pointers to member
 * functions given as template arguments, so another request of this shape needs just another
 * alias. The value passes straight from getter to setter, and the answer then carries the
 * request's id.
 */
#pragma once

#include "core/ResponseError.h"
#include "impl/RequestHandlerOf.h"
#include "messages/connection/SetIdleStateRequest.h"
#include "messages/connection/SetIdleStateResponse.h"
#include "messages/connection/SetUserSessionSettingsRequest.h"
#include "messages/connection/SetUserSessionSettingsResponse.h"
#include "messages/devices/SetPushNotificationEncryptionKeyRequest.h"
#include "messages/devices/SetPushNotificationEncryptionKeyResponse.h"
#include "messages/devices/SetVoIPDeviceTokenRequest.h"
#include "messages/devices/SetVoIPDeviceTokenResponse.h"
#include "sessions/UserSession.h"

namespace network_message_processor_impl {

// Hands one field of the request to the sender's session through its setter, which announces only a change.
// Without a session there is nothing to set; the answer is the same.
template<class RequestClass, class ResponseClass, auto field, auto setter>
class SessionSetterRequestHandler : public RequestHandlerOf<RequestClass>
{
public:
    using RequestHandlerOf<RequestClass>::RequestHandlerOf;

    // The calls to userSession() and request() need "this->": the base depends on RequestClass, so
    // the compiler would not search it for an unqualified name.
    client_server_protocol::Response *handle() override
    {
        // The setter has to accept what the getter returns; a pair that does not fit fails to
        // compile once handle() is instantiated.
        if (UserSession *const session = this->userSession())
            (session->*setter)((this->request().*field)());
        // Reached with or without a session, so the client cannot tell from the answer whether a
        // value was handed over.
        return new ResponseClass(this->request().requestId(), client_server_protocol::ResponseError());
    }
};

using SetUserSessionSettingsRequestHandler =
    SessionSetterRequestHandler<client_server_protocol::SetUserSessionSettingsRequest,
                                client_server_protocol::SetUserSessionSettingsResponse,
                                &client_server_protocol::SetUserSessionSettingsRequest::userSessionSettings,
                                &UserSession::setUserSessionSettings>;
using SetIdleStateRequestHandler =
    SessionSetterRequestHandler<client_server_protocol::SetIdleStateRequest,
                                client_server_protocol::SetIdleStateResponse,
                                &client_server_protocol::SetIdleStateRequest::isIdleState, &UserSession::setIdleState>;
using SetVoIPDeviceTokenRequestHandler =
    SessionSetterRequestHandler<client_server_protocol::SetVoIPDeviceTokenRequest,
                                client_server_protocol::SetVoIPDeviceTokenResponse,
                                &client_server_protocol::SetVoIPDeviceTokenRequest::voIPDeviceToken,
                                &UserSession::setVoIpDeviceToken>;
using SetPushNotificationEncryptionKeyRequestHandler =
    SessionSetterRequestHandler<client_server_protocol::SetPushNotificationEncryptionKeyRequest,
                                client_server_protocol::SetPushNotificationEncryptionKeyResponse,
                                &client_server_protocol::SetPushNotificationEncryptionKeyRequest::encryptionKey,
                                &UserSession::setPushNotificationEncryptionKey>;

} // namespace network_message_processor_impl
