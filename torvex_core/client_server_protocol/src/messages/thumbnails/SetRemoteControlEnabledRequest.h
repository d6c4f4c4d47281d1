#pragma once

#include "core/Request.h"

#include <QList>

namespace client_server_protocol {

// Names, for one room, the users for whom remote control of the sender's screen is enabled. Only clients send
// it, so fromArgs alone builds it.
class SetRemoteControlEnabledRequest final : public Request
{
public:
    SetRemoteControlEnabledRequest();

    static SetRemoteControlEnabledRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    // Prints the null flag as a pair of its own, also for the null request.
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const QList<qint64> &enabledUserIds() const { return m_enabledUserIds; }

private:
    SetRemoteControlEnabledRequest(qint32 requestId, qint64 roomId, const QList<qint64> &enabledUserIds);

    qint64 m_roomId = -1;
    QList<qint64> m_enabledUserIds;
};

} // namespace client_server_protocol
