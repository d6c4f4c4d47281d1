#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Creates a public room with the given name.
class CreatePublicRoomRequest final
    : public FieldsRequest<CreatePublicRoomRequest, NetworkMessageType::CreatePublicRoomRequest, QString>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_roomName"}};

    const QString &roomName() const { return field<0>(); }
};

} // namespace client_server_protocol
