#pragma once

#include "core/NetworkMessage.h"

#include <QList>

namespace client_server_protocol {

// The users whom a user (the allower) lets control their screen in a room.
class RemoteControlEnabledEvent final : public NetworkMessage
{
public:
    RemoteControlEnabledEvent();
    RemoteControlEnabledEvent(qint64 allowerUserId, qint64 roomId, const QList<qint64> &enabledUserIds);

    qint64 allowerUserId() const { return m_allowerUserId; }
    qint64 roomId() const { return m_roomId; }
    const QList<qint64> &enabledUserIds() const { return m_enabledUserIds; }

    static RemoteControlEnabledEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_allowerUserId = -1;
    qint64 m_roomId = -1;
    QList<qint64> m_enabledUserIds;
};

} // namespace client_server_protocol
