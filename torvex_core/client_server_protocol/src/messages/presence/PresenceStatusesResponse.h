#pragma once

#include "core/FieldsReply.h"
#include "impl/NetworkMessageUtil.h"
#include "values/PresenceStatusRecords.h"

#include <QMap>

namespace client_server_protocol {

// The presence of each user asked about, as raw records of user id and status. No error item travels: the error
// is always NoError.
class PresenceStatusesResponse final
    : public FieldsReply<PresenceStatusesResponse, NetworkMessageType::PresenceStatusesResponse,
                         PresenceStatusRecords>
{
public:
    using FieldsReply::FieldsReply;
    static constexpr FieldsForm<1> form{.labels = {"m_onlineStatuses"}};
    QMap<qint64, PresenceStatus> onlineStatuses() const { return field<0>().toMap(); }

    // Hand-written: the text is the map's own form, and a bare Null for the null response.
    QString toString() const override;
};

} // namespace client_server_protocol
