#include "core/ProtocolMessageFamilies.h"

#include "messages/connection/ConnectionMessageFamily.h"
#include "messages/calls/CallSignallingMessageFamily.h"
#include "messages/entity_events/EntityChangeEventMessageFamily.h"
#include "messages/login/LoginResponseMessageFamily.h"
#include "messages/relay/MediaRelayMessageFamily.h"
#include "messages/svc_video/SvcVideoMessageFamily.h"
#include "messages/thumbnails/ThumbnailAndControlMessageFamily.h"

namespace client_server_protocol {

void ProtocolMessageFamilies::registerAll(MessageClassRegistry &registry)
{
    ConnectionMessageFamily::registerInto(registry);
    LoginResponseMessageFamily::registerInto(registry);
    EntityChangeEventMessageFamily::registerInto(registry);
    ThumbnailAndControlMessageFamily::registerInto(registry);
    CallSignallingMessageFamily::registerInto(registry);
    SvcVideoMessageFamily::registerInto(registry);
    MediaRelayMessageFamily::registerInto(registry);
}

} // namespace client_server_protocol
