/*
 * Defines a request made of a room id and a list of user ids, built on FieldsRequest, whose form
 * also asks for the request id in the debug text.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Nudges the listed users of a room.
class SendNudgeRequest final
    : public FieldsRequest<SendNudgeRequest, NetworkMessageType::SendNudgeRequest, qint64, QList<qint64>>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_userIds"}, .printsRequestId = true};

    qint64 roomId() const { return field<0>(); }
    const QList<qint64> &userIds() const { return field<1>(); }
};

} // namespace client_server_protocol
