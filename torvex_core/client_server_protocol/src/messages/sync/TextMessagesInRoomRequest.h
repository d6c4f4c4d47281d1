#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Pages through a room, or through the replies to one message, from a boundary id in either direction (a parent
// id of 0 pages through the room's top-level messages). Built by the Web API only and never read from a peer, so
// it has no reader; the direction travels as a bool, true for forward, and its text leaves the direction out.
class TextMessagesInRoomRequest final
    : public FieldsRequest<TextMessagesInRoomRequest, NetworkMessageType::TextMessagesInRoomRequest, qint64, qint64,
                           qint64, qint32, qint32>
{
public:
    // The codes of the direction.
    static constexpr qint32 backwardDirection = 0;
    static constexpr qint32 forwardDirection = 1;

    using FieldsRequest::FieldsRequest;
    static constexpr FieldsForm<5> form{.labels = {"m_roomId", "m_parentTextMessageId", "m_boundaryTextMessageId",
                                                   "m_maxTextMessagesLimit", "m_direction"},
                                        .printsRequestId = true,
                                        .hiddenFields = {4},
                                        .flagFields = {4},
                                        .hasReader = false};

    qint64 roomId() const { return field<0>(); }
    qint64 parentTextMessageId() const { return field<1>(); }
    qint64 boundaryTextMessageId() const { return field<2>(); }
    qint32 maxTextMessagesLimit() const { return field<3>(); }
    qint32 direction() const { return field<4>(); }
};

} // namespace client_server_protocol
