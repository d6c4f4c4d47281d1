#pragma once

#include "impl/handlers/options/OptionsRequestHandler.h"
#include "messages/directory_options/DirectoryServerOptionsRequest.h"
#include "messages/directory_options/DirectoryServerOptionsResponse.h"
#include "messages/options/PushNotificationOptionsRequest.h"
#include "messages/options/PushNotificationOptionsResponse.h"
#include "messages/options/ServerSslOptionsRequest.h"
#include "messages/options/ServerSslOptionsResponse.h"
#include "messages/options/SetPushNotificationOptionsRequest.h"
#include "messages/options/SetPushNotificationOptionsResponse.h"
#include "messages/options/SetUserSelfRegistrationOptionsRequest.h"
#include "messages/options/SetUserSelfRegistrationOptionsResponse.h"
#include "messages/options/SmtpServerOptionsRequest.h"
#include "messages/options/SmtpServerOptionsResponse.h"
#include "messages/options/UserSelfRegistrationOptionsRequest.h"
#include "messages/options/UserSelfRegistrationOptionsResponse.h"

namespace network_message_processor_impl {

namespace csp = client_server_protocol;

using UserSelfRegistrationOptionsRequestHandler =
    OptionsRequestHandler<csp::UserSelfRegistrationOptionsRequest, csp::UserSelfRegistrationOptionsResponse,
                          &ServerPropertyEngine::userSelfRegistrationOptions>;
using SmtpServerOptionsRequestHandler =
    OptionsRequestHandler<csp::SmtpServerOptionsRequest, csp::SmtpServerOptionsResponse,
                          &ServerPropertyEngine::smtpServerOptions>;
using PushNotificationOptionsRequestHandler =
    OptionsRequestHandler<csp::PushNotificationOptionsRequest, csp::PushNotificationOptionsResponse,
                          &ServerPropertyEngine::pushNotificationOptions>;
using ServerSslOptionsRequestHandler =
    OptionsRequestHandler<csp::ServerSslOptionsRequest, csp::ServerSslOptionsResponse,
                          &ServerPropertyEngine::serverSslOptions>;
using DirectoryServerOptionsRequestHandler =
    OptionsRequestHandler<csp::DirectoryServerOptionsRequest, csp::DirectoryServerOptionsResponse,
                          &ServerPropertyEngine::directoryServerOptions>;

using SetUserSelfRegistrationOptionsRequestHandler =
    SetOptionsAsReceivedRequestHandler<csp::SetUserSelfRegistrationOptionsRequest,
                                       csp::SetUserSelfRegistrationOptionsResponse,
                                       &csp::SetUserSelfRegistrationOptionsRequest::userSelfRegistrationOptions,
                                       &ServerPropertyEngine::setUserSelfRegistrationOptions>;
using SetPushNotificationOptionsRequestHandler =
    SetOptionsAsReceivedRequestHandler<csp::SetPushNotificationOptionsRequest, csp::SetPushNotificationOptionsResponse,
                                       &csp::SetPushNotificationOptionsRequest::pushNotificationOptions,
                                       &ServerPropertyEngine::setPushNotificationOptions>;

} // namespace network_message_processor_impl
