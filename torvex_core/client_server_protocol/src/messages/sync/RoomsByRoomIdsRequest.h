#pragma once

#include "core/FieldsRequest.h"

#include <QList>

namespace client_server_protocol {

// Asks for rooms by their ids, with their user-to-room relations.
class RoomsByRoomIdsRequest final
    : public FieldsRequest<RoomsByRoomIdsRequest, NetworkMessageType::RoomsByRoomIdsRequest, QList<qint64>>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_roomIds"}, .printsRequestId = true, .bracedListFields = {0}};

    // In the order and with the repeats in which they were sent.
    const QList<qint64> &roomIds() const { return field<0>(); }
};

} // namespace client_server_protocol
