/*
 * Enters the relay message classes into a registry that the caller owns; nothing is kept here.
 */
#include "messages/relay/MediaRelayMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/relay/AudioFrameEvent.h"
#include "messages/relay/CameraSnapshotBroadcast.h"
#include "messages/relay/NotifyScreenSharingFinishedCommand.h"
#include "messages/relay/RemoteUserInputEvent.h"
#include "messages/relay/SvcVideoFrameEventConfirmationCommand.h"
#include "messages/relay/TransmitAudioFrameCommand.h"
#include "messages/relay/TypingStateBroadcast.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A new relay message needs its own add() line and include here. The header only forward-declares
// the registry, so these calls depend on the full definition included above.
void MediaRelayMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<CameraSnapshotBroadcast>();
    registry.add<TypingStateBroadcast>();
    registry.add<NotifyScreenSharingFinishedCommand>();
    registry.add<TransmitAudioFrameCommand>();
    registry.add<AudioFrameEvent>();
    registry.add<SvcVideoFrameEventConfirmationCommand>();
    registry.add<RemoteUserInputEvent>();
}

} // namespace client_server_protocol
