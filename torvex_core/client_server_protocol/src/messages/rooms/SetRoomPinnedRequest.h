#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Pins a room in the requester's own room list, or unpins it.
// Older clients leave the flag out, or send more items: the flag then reads as false.
class SetRoomPinnedRequest final
    : public FieldsRequest<SetRoomPinnedRequest, NetworkMessageType::SetRoomPinnedRequest, qint64, bool>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_isRoomPinned"}, .lastFieldOnlyAsLastItem = true};

    qint64 roomId() const { return field<0>(); }
    bool isRoomPinned() const { return field<1>(); }
};

} // namespace client_server_protocol
