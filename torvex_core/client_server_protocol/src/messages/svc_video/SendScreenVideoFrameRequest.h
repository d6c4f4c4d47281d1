#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// One encoded frame of the sender's shared screen in a room; the frame bytes are opaque here.
class SendScreenVideoFrameRequest final
    : public FieldsRequest<SendScreenVideoFrameRequest, NetworkMessageType::SendScreenVideoFrameRequest,
                          qint64, QByteArray>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_screenVideoFrameData.length()"},
                                        .printsRequestId = true,
                                        .nullInteger = -1};

    qint64 roomId() const { return field<0>(); }
    const QByteArray &screenVideoFrameData() const { return field<1>(); }
};

} // namespace client_server_protocol
