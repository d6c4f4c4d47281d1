#pragma once

#include "core/FieldsRequest.h"

#include <QList>

namespace client_server_protocol {

// Asks for users by their ids.
class UsersByUserIdsRequest final
    : public FieldsRequest<UsersByUserIdsRequest, NetworkMessageType::UsersByUserIdsRequest, QList<qint64>>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_userIds"}, .printsRequestId = true, .bracedListFields = {0}};

    // In the order and with the repeats in which they were sent.
    const QList<qint64> &userIds() const { return field<0>(); }
};

} // namespace client_server_protocol
