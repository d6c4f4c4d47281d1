#pragma once

#include "core/FieldsRequest.h"

#include <QList>

namespace client_server_protocol {

// Names, for one room, the users for whom remote control of the sender's screen is enabled.
class SetRemoteControlEnabledRequest final
    : public FieldsRequest<SetRemoteControlEnabledRequest, NetworkMessageType::SetRemoteControlEnabledRequest, qint64,
                           QList<qint64>>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_enabledUserIds"},
                                        .printsMembersWhenNull = true,
                                        .nullInteger = -1,
                                        .compactListFields = {1}};

    qint64 roomId() const { return field<0>(); }
    const QList<qint64> &enabledUserIds() const { return field<1>(); }
};

} // namespace client_server_protocol
