#pragma once

#include "core/FieldsReply.h"

namespace client_server_protocol {

// Answers a transmitted video frame with the server's clock, by which the sender measures its delays. It has no
// error item on the wire.
class TransmitSvcVideoFrameResponse final
    : public FieldsReply<TransmitSvcVideoFrameResponse, NetworkMessageType::TransmitSvcVideoFrameResponse, qint64>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<1> form{.labels = {"m_serverUtcTimestampInMillis"}, .printsError = true};

    qint64 serverUtcTimestampInMillis() const { return field<0>(); }
};

} // namespace client_server_protocol
