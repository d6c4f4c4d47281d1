#pragma once

#include "core/NetworkMessage.h"

namespace client_server_protocol {

// Asks the publisher's connections for a key frame of the screen shared in a room.
class KeyFrameForScreenSharingRequiredEvent final : public NetworkMessage
{
public:
    KeyFrameForScreenSharingRequiredEvent();
    explicit KeyFrameForScreenSharingRequiredEvent(qint64 roomId);

    static KeyFrameForScreenSharingRequiredEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    // Prints the null flag as a pair of its own, also for the null event.
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }

private:
    qint64 m_roomId = -1;
};

} // namespace client_server_protocol
