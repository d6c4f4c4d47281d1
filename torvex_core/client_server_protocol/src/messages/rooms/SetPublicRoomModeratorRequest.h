#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Makes a member of a public room its moderator, or takes that role away.
class SetPublicRoomModeratorRequest final
    : public FieldsRequest<SetPublicRoomModeratorRequest, NetworkMessageType::SetPublicRoomModeratorRequest,
                           qint64, qint64, bool>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<3> form{.labels = {"m_roomId", "m_targetUserId", "m_isModerator"},
                                        .printsRequestId = true};

    qint64 roomId() const { return field<0>(); }
    qint64 targetUserId() const { return field<1>(); }
    bool isModerator() const { return field<2>(); }
};

} // namespace client_server_protocol
