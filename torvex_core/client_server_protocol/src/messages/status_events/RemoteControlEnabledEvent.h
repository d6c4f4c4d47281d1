/*
 * Describes an event that carries two 64-bit ids and a list of user ids; the base class holds the
 * values, and the getters reach them by position.
 */
#pragma once

#include "core/FieldsEvent.h"

#include <QList>

namespace client_server_protocol {

// The users whom a user (the allower) lets control their screen in a room.
class RemoteControlEnabledEvent final
    : public FieldsEvent<RemoteControlEnabledEvent, NetworkMessageType::RemoteControlEnabledEvent, qint64, qint64,
                         QList<qint64>>
{
public:
    using FieldsEvent::FieldsEvent;

    // Labels stand in the order of the template's value types. Fields count from zero, so index 2
    // in compactListFields means m_enabledUserIds, the one list here.
    static constexpr FieldsForm<3> form{.labels = {"m_allowerUserId", "m_roomId", "m_enabledUserIds"},
                                        .printsMembersWhenNull = true,
                                        .nullInteger = -1,
                                        .compactListFields = {2}};

    qint64 allowerUserId() const { return field<0>(); }
    qint64 roomId() const { return field<1>(); }
    const QList<qint64> &enabledUserIds() const { return field<2>(); }
};

} // namespace client_server_protocol
