/*
 * Registers sample events that announce changed permissions or server options, as label and
 * factory pairs in one static family object. The permission sets and option records come from
 * shared helper functions called inside the lambdas, so they are built when a sample is requested
 * and not while the family itself is being initialized.
 */
#include "messages/change_events/BasicGlobalPermissionsChangedEvent.h"
#include "messages/change_events/BasicPrivateRoomPermissionsChangedEvent.h"
#include "messages/change_events/BasicPublicRoomPermissionsChangedEvent.h"
#include "messages/change_events/DirectoryServerOptionsChangedEvent.h"
#include "messages/change_events/PushNotificationOptionsChangedEvent.h"
#include "messages/change_events/ServerSslOptionsChangedEvent.h"
#include "messages/change_events/SmtpServerOptionsChangedEvent.h"
#include "messages/change_events/UserSelfRegistrationOptionsChangedEvent.h"

#include "MessageSamples.h"
#include "OptionRecordSamples.h"
#include "PermissionSetSamples.h"

using namespace client_server_protocol;
using namespace option_record_samples;
using namespace permission_set_samples;

namespace {

// The directory server event appears twice, once with a filled record and once with a
// default-constructed one, so both forms are among the samples. The two room events also differ in
// content: the public one takes the mixed helper set, the private one a set with everything
// denied.
const MessageSamples::Family changeEventsSamples({
    {"BasicGlobalPermissionsChangedEvent", [] { return new BasicGlobalPermissionsChangedEvent(globalPermissions()); }},
    {"BasicPublicRoomPermissionsChangedEvent",
     [] { return new BasicPublicRoomPermissionsChangedEvent(roomPermissions()); }},
    {"BasicPrivateRoomPermissionsChangedEvent",
     [] { return new BasicPrivateRoomPermissionsChangedEvent(RoomPermissions::allDenied()); }},
    {"DirectoryServerOptionsChangedEvent",
     [] { return new DirectoryServerOptionsChangedEvent(directoryServerOptions()); }},
    {"DirectoryServerOptionsChangedEventWithNullRecord",
     [] { return new DirectoryServerOptionsChangedEvent(DirectoryServerOptions()); }},
    {"ServerSslOptionsChangedEvent", [] { return new ServerSslOptionsChangedEvent(serverSslOptions()); }},
    {"PushNotificationOptionsChangedEvent",
     [] { return new PushNotificationOptionsChangedEvent(pushNotificationOptions()); }},
    {"SmtpServerOptionsChangedEvent", [] { return new SmtpServerOptionsChangedEvent(smtpServerOptions()); }},
    {"UserSelfRegistrationOptionsChangedEvent",
     [] { return new UserSelfRegistrationOptionsChangedEvent(userSelfRegistrationOptions()); }},
});

} // namespace
