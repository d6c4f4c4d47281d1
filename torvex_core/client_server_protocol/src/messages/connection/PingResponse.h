#pragma once

#include "core/FieldsReply.h"

namespace client_server_protocol {

// Echoes the client's clock with the server's; the server time stamp is optional (0 when absent). Carries no
// error item on the wire: read back, the error is always NoError.
class PingResponse final : public FieldsReply<PingResponse, NetworkMessageType::PingResponse, qint64, qint64>
{
public:
    using FieldsReply::FieldsReply;
    static constexpr FieldsForm<2> form{.labels = {"m_clientTimestampUtcInMillis", "m_serverTimestampUtcInMillis"},
                                        .lastFieldOptional = true,
                                        .printsError = true,
                                        .hasErrorReply = true};
    qint64 clientTimestampUtcInMillis() const { return field<0>(); }
    qint64 serverTimestampUtcInMillis() const { return field<1>(); }
};

} // namespace client_server_protocol
