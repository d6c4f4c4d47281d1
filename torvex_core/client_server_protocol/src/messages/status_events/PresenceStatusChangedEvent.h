#pragma once

#include "core/NetworkMessage.h"
#include "values/PresenceStatus.h"

#include <QMap>

namespace client_server_protocol {

// The users whose presence changed, with their new statuses.
// Hand-written: its text is the map's own form, and a bare Null for the null event.
class PresenceStatusChangedEvent final : public NetworkMessage
{
public:
    PresenceStatusChangedEvent();
    explicit PresenceStatusChangedEvent(const QMap<qint64, PresenceStatus> &presenceStatuses);

    const QMap<qint64, PresenceStatus> &presenceStatuses() const { return m_presenceStatuses; }

    // Any map bytes read; only a missing or mistyped item makes the list wrong.
    static PresenceStatusChangedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QMap<qint64, PresenceStatus> m_presenceStatuses;
};

} // namespace client_server_protocol
