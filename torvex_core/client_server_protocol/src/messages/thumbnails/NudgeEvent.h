#pragma once

#include "core/NetworkMessage.h"

namespace client_server_protocol {

// Tells a client that another user nudged its user in a room.
class NudgeEvent final : public NetworkMessage
{
public:
    NudgeEvent();
    NudgeEvent(qint64 roomId, qint64 senderUserId);

    static NudgeEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 senderUserId() const { return m_senderUserId; }

private:
    qint64 m_roomId = 0;
    qint64 m_senderUserId = 0;
};

} // namespace client_server_protocol
