#pragma once

#include "core/FieldsResponse.h"

namespace client_server_protocol {

// The outcome of adding a user to several public rooms: the rooms that the user was added to.
class AddUserToPublicRoomsResponse final
    : public FieldsResponse<AddUserToPublicRoomsResponse,
                            NetworkMessageType::AddUserToPublicRoomsResponse, QList<qint64>>
{
public:
    using FieldsResponse::FieldsResponse;

    static constexpr FieldsForm<1> form{.labels = {"m_userAddedToRoomIds"}};

    const QList<qint64> &userAddedToRoomIds() const { return field<0>(); }
};

} // namespace client_server_protocol
