#pragma once

#include "core/FieldsEvent.h"
#include "impl/NetworkMessageUtil.h"
#include "values/PresenceStatus.h"

#include <QMap>

namespace client_server_protocol {

// The users whose presence changed, with their new statuses. Any map bytes read; only a missing or mistyped item
// makes the list wrong.
class PresenceStatusChangedEvent final
    : public FieldsEvent<PresenceStatusChangedEvent, NetworkMessageType::PresenceStatusChangedEvent,
                         QMap<qint64, PresenceStatus>>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<1> form{.labels = {"m_presenceStatuses"}};

    const QMap<qint64, PresenceStatus> &presenceStatuses() const { return field<0>(); }
};

} // namespace client_server_protocol
