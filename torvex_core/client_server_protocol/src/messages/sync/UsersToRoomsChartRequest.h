#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks for the requester's users-to-rooms chart, naming the checksum of the chart it already holds so that an
// unchanged chart need not travel again.
class UsersToRoomsChartRequest final
    : public FieldsRequest<UsersToRoomsChartRequest, NetworkMessageType::UsersToRoomsChartRequest, QByteArray>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_slaveChartChecksum"}, .printsRequestId = true, .hexFields = {0}};

    const QByteArray &slaveChartChecksum() const { return field<0>(); }
};

} // namespace client_server_protocol
