#include "messages/entity_events/AttachmentDeletedEvent.h"
#include "messages/entity_events/UserSessionDeletedEvent.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const MessageSamples::Family entityChangeEventSamples({
    {"AttachmentDeletedEvent", [] { return new AttachmentDeletedEvent(42); }},
    {"UserSessionDeletedEvent",
     [] { return new UserSessionDeletedEvent(QByteArray::fromHex("da39a3ee5e6b4b0d3255bfef95601890")); }},
    {"UserSessionDeletedEventWithEmptyHash", [] { return new UserSessionDeletedEvent(QByteArray()); }},
});

} // namespace
