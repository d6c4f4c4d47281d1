/*
 * Enters the option messages into the registry as nine request and response pairs: a read pair and
 * a set pair for each of the four option records, and one pair for the test push notification.
 * Each class is handed over as a template argument and no message is built here.
 */
#include "messages/options/OptionsMessageFamily.h"

#include "core/MessageClassRegistry.h"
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
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The registry is borrowed for the call and stays the caller's. A new option message needs its own
// line here besides its class, since nothing in this function discovers classes by itself.
void OptionsMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<ServerSslOptionsRequest>();
    registry.add<ServerSslOptionsResponse>();
    // Unlike the push-notification and SMTP set requests, this one has a second field after the
    // record: the flag that tells whether the private-key password is to be replaced.
    registry.add<SetServerSslOptionsRequest>();
    registry.add<SetServerSslOptionsResponse>();
    registry.add<PushNotificationOptionsRequest>();
    registry.add<PushNotificationOptionsResponse>();
    registry.add<SetPushNotificationOptionsRequest>();
    // Carries an error and no record, so a client that wants the stored values after a change has
    // to send the read request.
    registry.add<SetPushNotificationOptionsResponse>();
    registry.add<TestPushNotificationRequest>();
    registry.add<TestPushNotificationResponse>();
    registry.add<SmtpServerOptionsRequest>();
    registry.add<SmtpServerOptionsResponse>();
    registry.add<SetSmtpServerOptionsRequest>();
    registry.add<SetSmtpServerOptionsResponse>();
    registry.add<UserSelfRegistrationOptionsRequest>();
    registry.add<UserSelfRegistrationOptionsResponse>();
    registry.add<SetUserSelfRegistrationOptionsRequest>();
    registry.add<SetUserSelfRegistrationOptionsResponse>();
}

} // namespace client_server_protocol
