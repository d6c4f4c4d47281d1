#pragma once

#include "core/NetworkMessage.h"

#include <QByteArray>

namespace client_server_protocol {

// Tells the callee's sessions that a user calls them in a room.
class IncomingCallEvent final : public NetworkMessage
{
public:
    IncomingCallEvent();
    IncomingCallEvent(const QByteArray &callId, qint64 roomId, qint64 callerUserId);

    static IncomingCallEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &callId() const { return m_callId; }
    qint64 roomId() const { return m_roomId; }
    qint64 callerUserId() const { return m_callerUserId; }

private:
    QByteArray m_callId;
    qint64 m_roomId = 0;
    qint64 m_callerUserId = 0;
};

} // namespace client_server_protocol
