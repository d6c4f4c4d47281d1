#pragma once

#include "core/NetworkMessage.h"

#include <QByteArray>

namespace client_server_protocol {

// Input of a controlling (master) user for the screen of a controlled (slave) user in a room, forwarded as read
// to the slave's sessions that accept it. Only clients send it, so fromArgs alone builds it; it never changes
// once read.
// Hand-written: its text prints the input bytes as "QByteArray[size=N]", which no form does.
class RemoteUserInputEvent final : public NetworkMessage
{
public:
    RemoteUserInputEvent();

    static RemoteUserInputEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 masterUserId() const { return m_masterUserId; }
    // The master user, for whom the sending client speaks; the server relays the input only when that is the
    // sending session's own user.
    qint64 senderUserId() const { return m_masterUserId; }
    qint64 slaveUserId() const { return m_slaveUserId; }
    const QByteArray &eventData() const { return m_eventData; }

private:
    RemoteUserInputEvent(qint64 roomId, qint64 masterUserId, qint64 slaveUserId, const QByteArray &eventData);

    qint64 m_roomId = -1;
    qint64 m_masterUserId = -1;
    qint64 m_slaveUserId = -1;
    QByteArray m_eventData;
};

} // namespace client_server_protocol
