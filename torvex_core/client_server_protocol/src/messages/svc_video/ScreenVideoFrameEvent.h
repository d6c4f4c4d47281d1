#pragma once

#include "core/NetworkMessage.h"

#include <QByteArray>

namespace client_server_protocol {

// A frame of a user's shared screen, passed on to the other members of the room.
class ScreenVideoFrameEvent final : public NetworkMessage
{
public:
    ScreenVideoFrameEvent();
    ScreenVideoFrameEvent(qint64 roomId, qint64 screenPublisherUserId, const QByteArray &screenVideoFrameData);

    static ScreenVideoFrameEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 screenPublisherUserId() const { return m_screenPublisherUserId; }
    const QByteArray &screenVideoFrameData() const { return m_screenVideoFrameData; }

private:
    qint64 m_roomId = -1;
    qint64 m_screenPublisherUserId = -1;
    QByteArray m_screenVideoFrameData;
};

} // namespace client_server_protocol
