#pragma once

#include "core/NetworkMessage.h"

namespace client_server_protocol {

// Tells the sessions of a room that a user's screen sharing there has ended.
class ScreenSharingFinishedEvent final : public NetworkMessage
{
public:
    ScreenSharingFinishedEvent();
    ScreenSharingFinishedEvent(qint64 roomId, qint64 screenPublisherUserId);

    static ScreenSharingFinishedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 screenPublisherUserId() const { return m_screenPublisherUserId; }

private:
    qint64 m_roomId = 0;
    qint64 m_screenPublisherUserId = 0;
};

} // namespace client_server_protocol
