#pragma once

#include "core/FieldsReply.h"
#include "impl/NetworkMessageUtil.h"

namespace client_server_protocol {

// The users-to-rooms chart made for the asking user; the null chart, as no bytes, when the client's copy is
// current. No error item travels: the error is always NoError.
class UsersToRoomsChartResponse final
    : public FieldsReply<UsersToRoomsChartResponse, NetworkMessageType::UsersToRoomsChartResponse, UsersToRoomsChart>
{
public:
    using FieldsReply::FieldsReply;
    static constexpr FieldsForm<1> form{.labels = {"m_chart.toString()"}, .printsError = true};
    const UsersToRoomsChart &chart() const { return field<0>(); }
};

} // namespace client_server_protocol
