#pragma once

#include "core/FieldsReply.h"
#include "messages/listings/IdToLastModifiedBytes.h"
#include "messages/sync/EntityIdRangeItems.h"

namespace client_server_protocol {

// The last-modified times of one room's text messages within the requested id range. No error item travels: the
// request id, the room id, the range and the map (map bytes that are no whole records refuse the list).
class TextMessageIdToLastModifiedResponse final
    : public FieldsReply<TextMessageIdToLastModifiedResponse, NetworkMessageType::TextMessageIdToLastModifiedResponse,
                         qint64, EntityIdRange, EntityIdToLastModifiedMap>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<3> form{
        .labels = {"m_roomId", "m_requestedTextMessageIdRange.toString()",
                   "m_textMessageIdToLastModifiedMap.toString()"},
        .printsError = true};

    qint64 roomId() const { return field<0>(); }
    const EntityIdRange &requestedTextMessageIdRange() const { return field<1>(); }
    const EntityIdToLastModifiedMap &textMessageIdToLastModifiedMap() const { return field<2>(); }
};

} // namespace client_server_protocol
