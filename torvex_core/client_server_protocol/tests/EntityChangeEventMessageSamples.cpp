/*
 * Offers named sample events for changes to attachments, text messages, user pictures and user
 * sessions, each built by a lambda that returns a new object. The entities come from the shared
 * entity samples, while the deletion events hold just an id or a session hash.
 */
#include "messages/entity_events/AttachmentCreatedEvent.h"
#include "messages/entity_events/AttachmentDeletedEvent.h"
#include "messages/entity_events/AttachmentUpdatedEvent.h"
#include "messages/entity_events/TextMessageCreatedEvent.h"
#include "messages/entity_events/TextMessageUpdatedEvent.h"
#include "messages/entity_events/UserPictureChangedEvent.h"
#include "messages/entity_events/UserSessionCreatedEvent.h"
#include "messages/entity_events/UserSessionDeletedEvent.h"
#include "messages/entity_events/UserSessionInfoUpdatedEvent.h"

#include "EntitySerializerTestSupport.h"
#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// Where one event type appears twice, the second entry covers an edge: a text of 2000 characters,
// or a deletion with an empty hash. The created and updated text message events share message 30,
// so those two samples differ in the event type and not in the entity. The session hash in hex is
// 32 digits long and gives 16 bytes.
const MessageSamples::Family entityChangeEventSamples({
    {"AttachmentCreatedEvent", [] { return new AttachmentCreatedEvent(entity_samples::attachment(7)); }},
    {"AttachmentUpdatedEvent", [] { return new AttachmentUpdatedEvent(entity_samples::attachment(8)); }},
    {"AttachmentDeletedEvent", [] { return new AttachmentDeletedEvent(42); }},
    {"TextMessageCreatedEvent", [] { return new TextMessageCreatedEvent(entity_samples::textMessage(30)); }},
    {"TextMessageCreatedEventOfLongText",
     [] { return new TextMessageCreatedEvent(entity_samples::textMessage(31, QString(2000, QLatin1Char('w')))); }},
    {"TextMessageUpdatedEvent", [] { return new TextMessageUpdatedEvent(entity_samples::textMessage(30)); }},
    {"UserPictureChangedEvent", [] { return new UserPictureChangedEvent(entity_samples::userPicture(5)); }},
    {"UserSessionCreatedEvent", [] { return new UserSessionCreatedEvent(entity_samples::userSessionInfo()); }},
    {"UserSessionInfoUpdatedEvent",
     [] { return new UserSessionInfoUpdatedEvent(entity_samples::userSessionInfo(QByteArray::fromHex("ffee"))); }},
    {"UserSessionDeletedEvent",
     [] { return new UserSessionDeletedEvent(QByteArray::fromHex("da39a3ee5e6b4b0d3255bfef95601890")); }},
    {"UserSessionDeletedEventWithEmptyHash", [] { return new UserSessionDeletedEvent(QByteArray()); }},
});

} // namespace
