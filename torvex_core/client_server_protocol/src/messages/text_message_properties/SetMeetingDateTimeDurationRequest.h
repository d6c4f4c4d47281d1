#pragma once

#include "core/FieldsRequest.h"
#include "text_messages/DateTimeDuration.h"

namespace client_server_protocol {

// Moves or resizes the meeting of a meeting message. A meeting time that is not exactly 16 bytes is refused
// like a missing item.
class SetMeetingDateTimeDurationRequest final
    : public FieldsRequest<SetMeetingDateTimeDurationRequest, NetworkMessageType::SetMeetingDateTimeDurationRequest,
                           qint64, DateTimeDuration>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{
        .labels = {"m_textMessageId", "m_meetingDateTimeDuration.toDebugString()"},
        .printsRequestId = true,
        .nullInteger = -1,
        .printsNullFlag = false,
        .mustDecodeFields = {1}};

    qint64 textMessageId() const { return field<0>(); }
    const DateTimeDuration &meetingDateTimeDuration() const { return field<1>(); }
};

} // namespace client_server_protocol
