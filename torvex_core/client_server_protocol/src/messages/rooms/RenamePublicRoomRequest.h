/*
 * Declares a request that pairs a room id with a text, both held by the base template.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Gives a public room a new name.
class RenamePublicRoomRequest final
    : public FieldsRequest<RenamePublicRoomRequest, NetworkMessageType::RenamePublicRoomRequest, qint64, QString>
{
public:
    using FieldsRequest::FieldsRequest;

    // The labels follow the order of the template's field types: id first, then name.
    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_roomName"}};

    qint64 roomId() const { return field<0>(); }
    const QString &roomName() const { return field<1>(); }
};

} // namespace client_server_protocol
