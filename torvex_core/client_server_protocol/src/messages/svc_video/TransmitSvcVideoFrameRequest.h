#pragma once

#include "core/FieldsRequest.h"
#include "impl/SvcVideoFrameSerializer.h"

namespace client_server_protocol {

// One frame of the sender's layered camera video, to be passed on to its receivers.
class TransmitSvcVideoFrameRequest final
    : public FieldsRequest<TransmitSvcVideoFrameRequest,
                           NetworkMessageType::TransmitSvcVideoFrameRequest, SvcVideoFrame>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_svcVideoFrame.toString()"}, .printsRequestId = true};

    const SvcVideoFrame &svcVideoFrame() const { return field<0>(); }
};

} // namespace client_server_protocol
