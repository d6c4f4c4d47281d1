#include "messages/relay/AudioFrameEvent.h"
#include "messages/relay/CameraSnapshotBroadcast.h"
#include "messages/relay/NotifyScreenSharingFinishedCommand.h"
#include "messages/relay/RemoteUserInputEvent.h"
#include "messages/relay/SvcVideoFrameEventConfirmationCommand.h"
#include "messages/relay/TransmitAudioFrameCommand.h"
#include "messages/relay/TypingStateBroadcast.h"

#include "MessageReadCase.h"
#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// Only AudioFrameEvent has a value constructor; the messages that only clients send are read from items.
const MessageSamples::Family mediaRelaySamples({
    {"CameraSnapshotBroadcast",
     [] { return sampleFromItems<CameraSnapshotBroadcast>(Items().int64(5).bytes(QByteArray(4096, '\x7f'))); }},
    {"TypingStateBroadcastNewMessage",
     [] { return sampleFromItems<TypingStateBroadcast>(Items().int64(5).int64(9).boolean(true)); }},
    {"TypingStateBroadcastEditing",
     [] { return sampleFromItems<TypingStateBroadcast>(Items().int64(5).int64(9).boolean(false).int64(77)); }},
    {"NotifyScreenSharingFinishedCommand",
     [] { return sampleFromItems<NotifyScreenSharingFinishedCommand>(Items().int64(9)); }},
    {"TransmitAudioFrameCommand",
     [] { return sampleFromItems<TransmitAudioFrameCommand>(Items().bytes(QByteArray(960, '\x02'))); }},
    {"AudioFrameEvent", [] { return new AudioFrameEvent(5, -3, QByteArray(960, '\x02')); }},
    {"SvcVideoFrameEventConfirmationCommand",
     [] { return sampleFromItems<SvcVideoFrameEventConfirmationCommand>(Items().int64(88).int64(1765843200123)); }},
    {"RemoteUserInputEvent",
     [] { return sampleFromItems<RemoteUserInputEvent>(Items().int64(9).int64(5).int64(12).bytes(QByteArray(300, 'i'))); }},
});

} // namespace
