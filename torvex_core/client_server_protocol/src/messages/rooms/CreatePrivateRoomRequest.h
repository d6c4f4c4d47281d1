#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Opens the private room of the requester and another user.
class CreatePrivateRoomRequest final
    : public FieldsRequest<CreatePrivateRoomRequest, NetworkMessageType::CreatePrivateRoomRequest, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_userId"}};

    qint64 userId() const { return field<0>(); }
};

} // namespace client_server_protocol
