#include "messages/options/PushNotificationOptionsRequest.h"
#include "messages/options/PushNotificationOptionsResponse.h"
#include "messages/options/ServerSslOptionsRequest.h"
#include "messages/options/ServerSslOptionsResponse.h"
#include "messages/options/SetPushNotificationOptionsRequest.h"
#include "messages/options/SetPushNotificationOptionsResponse.h"
#include "messages/options/SetServerSslOptionsRequest.h"
#include "messages/options/SetServerSslOptionsResponse.h"
#include "messages/options/SetSmtpServerOptionsRequest.h"
#include "messages/options/SetSmtpServerOptionsResponse.h"
#include "messages/options/SetUserSelfRegistrationOptionsRequest.h"
#include "messages/options/SetUserSelfRegistrationOptionsResponse.h"
#include "messages/options/SmtpServerOptionsRequest.h"
#include "messages/options/SmtpServerOptionsResponse.h"
#include "messages/options/TestPushNotificationRequest.h"
#include "messages/options/TestPushNotificationResponse.h"
#include "messages/options/UserSelfRegistrationOptionsRequest.h"
#include "messages/options/UserSelfRegistrationOptionsResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

ServerSslOptions sampleSslOptions()
{
    return ServerSslOptions(true, QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n"),
                            QStringLiteral("-----BEGIN PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----\n"),
                            QStringLiteral("key password"));
}

SmtpServerOptions sampleSmtpOptions()
{
    return SmtpServerOptions(QStringLiteral("mail.example.org"), 465, QStringLiteral("mailer"),
                             QStringLiteral("mail password"), QStringLiteral("server@example.org"),
                             QStringLiteral("Torvex Server"), true, false);
}

ResponseError failed()
{
    return ResponseError(ResponseErrorCode::ServerError, QStringLiteral("Cannot store the options"));
}

const MessageSamples::Family optionsSamples({
    {"ServerSslOptionsRequest", [] { return new ServerSslOptionsRequest(1); }},
    // What the server sends: the record with its secrets emptied.
    {"ServerSslOptionsResponseWithoutSecrets",
     [] { return new ServerSslOptionsResponse(1, ResponseError(), sampleSslOptions().withoutSecrets()); }},
    {"SetServerSslOptionsRequest", [] { return new SetServerSslOptionsRequest(2, sampleSslOptions(), true); }},
    {"SetServerSslOptionsResponse", [] { return new SetServerSslOptionsResponse(2, failed()); }},
    {"PushNotificationOptionsRequest", [] { return new PushNotificationOptionsRequest(3); }},
    {"PushNotificationOptionsResponse",
     [] { return new PushNotificationOptionsResponse(3, ResponseError(), PushNotificationOptions(true)); }},
    {"SetPushNotificationOptionsRequest",
     [] { return new SetPushNotificationOptionsRequest(4, PushNotificationOptions(false)); }},
    {"SetPushNotificationOptionsResponse", [] { return new SetPushNotificationOptionsResponse(4, ResponseError()); }},
    {"TestPushNotificationRequest",
     [] { return new TestPushNotificationRequest(5, TestPushNotificationRequest::AllUsers); }},
    {"TestPushNotificationRequestWithUnknownTarget", [] { return new TestPushNotificationRequest(5, 7); }},
    {"TestPushNotificationResponse", [] { return new TestPushNotificationResponse(5, failed()); }},
    {"SmtpServerOptionsRequest", [] { return new SmtpServerOptionsRequest(6); }},
    {"SmtpServerOptionsResponseWithoutSecrets",
     [] { return new SmtpServerOptionsResponse(6, ResponseError(), sampleSmtpOptions().withoutSecrets()); }},
    {"SetSmtpServerOptionsRequest", [] { return new SetSmtpServerOptionsRequest(7, sampleSmtpOptions()); }},
    {"SetSmtpServerOptionsResponse", [] { return new SetSmtpServerOptionsResponse(7, ResponseError()); }},
    {"UserSelfRegistrationOptionsRequest", [] { return new UserSelfRegistrationOptionsRequest(8); }},
    {"UserSelfRegistrationOptionsResponse",
     [] {
         return new UserSelfRegistrationOptionsResponse(8, ResponseError(), UserSelfRegistrationOptions(true, true));
     }},
    {"SetUserSelfRegistrationOptionsRequest",
     [] { return new SetUserSelfRegistrationOptionsRequest(9, UserSelfRegistrationOptions(true, false)); }},
    {"SetUserSelfRegistrationOptionsResponse",
     [] { return new SetUserSelfRegistrationOptionsResponse(9, ResponseError()); }},
});

} // namespace
