#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the read times were recorded.
class SetTextMessagesReadTimestampsResponse final
    : public ErrorOnlyResponse<SetTextMessagesReadTimestampsResponse,
                               NetworkMessageType::SetTextMessagesReadTimestampsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
