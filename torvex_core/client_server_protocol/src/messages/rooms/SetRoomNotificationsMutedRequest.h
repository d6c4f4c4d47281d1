#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Mutes the notifications of a room for the requester, or turns them on again.
// Older clients leave the flag out, or send more items: the flag then reads as false.
class SetRoomNotificationsMutedRequest final
    : public FieldsRequest<SetRoomNotificationsMutedRequest, NetworkMessageType::SetRoomNotificationsMutedRequest,
                           qint64, bool>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_isRoomNotificationsMuted"},
                                        .lastFieldOnlyAsLastItem = true};

    qint64 roomId() const { return field<0>(); }
    bool isRoomNotificationsMuted() const { return field<1>(); }
};

} // namespace client_server_protocol
