#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Whether the meeting time was changed.
class SetMeetingDateTimeDurationResponse final
    : public ErrorOnlyResponse<SetMeetingDateTimeDurationResponse,
                               NetworkMessageType::SetMeetingDateTimeDurationResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
