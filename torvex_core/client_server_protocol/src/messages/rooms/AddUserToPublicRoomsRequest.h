#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Adds a user to several public rooms at once; the ids keep the order and the repeats sent.
class AddUserToPublicRoomsRequest final
    : public FieldsRequest<AddUserToPublicRoomsRequest, NetworkMessageType::AddUserToPublicRoomsRequest,
                           qint64, QList<qint64>>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_userId", "m_roomIds"}};

    qint64 userId() const { return field<0>(); }
    const QList<qint64> &roomIds() const { return field<1>(); }
};

} // namespace client_server_protocol
