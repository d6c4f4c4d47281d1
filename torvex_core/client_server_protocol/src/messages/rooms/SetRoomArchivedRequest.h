#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Archives a room in the requester's own view, or takes it out of the archive.
// Older clients leave the flag out, or send more items: the flag then reads as false.
class SetRoomArchivedRequest final
    : public FieldsRequest<SetRoomArchivedRequest, NetworkMessageType::SetRoomArchivedRequest, qint64, bool>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_isRoomArchived"}, .lastFieldOnlyAsLastItem = true};

    qint64 roomId() const { return field<0>(); }
    bool isRoomArchived() const { return field<1>(); }
};

} // namespace client_server_protocol
