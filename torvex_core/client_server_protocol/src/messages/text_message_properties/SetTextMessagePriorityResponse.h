#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Whether the priority was changed.
class SetTextMessagePriorityResponse final
    : public ErrorOnlyResponse<SetTextMessagePriorityResponse, NetworkMessageType::SetTextMessagePriorityResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
