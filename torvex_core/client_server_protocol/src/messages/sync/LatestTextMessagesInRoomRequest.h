#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks for a room's latest text messages: at most the given number, all with ids above the given one.
class LatestTextMessagesInRoomRequest final
    : public FieldsRequest<LatestTextMessagesInRoomRequest,
                           NetworkMessageType::LatestTextMessagesInRoomRequest, qint64, qint64, qint32>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<3> form{.labels = {"m_roomId", "m_greaterThanTextMessageId", "m_maxTextMessagesLimit"},
                                        .printsRequestId = true};

    qint64 roomId() const { return field<0>(); }
    qint64 greaterThanTextMessageId() const { return field<1>(); }
    qint32 maxTextMessagesLimit() const { return field<2>(); }
};

} // namespace client_server_protocol
