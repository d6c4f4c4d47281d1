#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Creates a public room under a new name with the members and settings of an existing one.
class ClonePublicRoomRequest final
    : public FieldsRequest<ClonePublicRoomRequest, NetworkMessageType::ClonePublicRoomRequest, qint64, QString>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomIdToBeCloned", "m_clonedRoomName"}};

    qint64 roomIdToBeCloned() const { return field<0>(); }
    const QString &clonedRoomName() const { return field<1>(); }
};

} // namespace client_server_protocol
