#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// A viewer of a shared screen asks its publisher for a key frame.
class KeyFrameForScreenSharingRequiredRequest final
    : public FieldsRequest<KeyFrameForScreenSharingRequiredRequest,
                           NetworkMessageType::KeyFrameForScreenSharingRequiredRequest, qint64, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_screenPublisherUserId"},
                                        .printsRequestId = true,
                                        .nullInteger = -1};

    qint64 roomId() const { return field<0>(); }
    qint64 screenPublisherUserId() const { return field<1>(); }
};

} // namespace client_server_protocol
