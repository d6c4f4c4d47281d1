#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Whether the message type was changed.
class SetTextMessageTypeResponse final
    : public ErrorOnlyResponse<SetTextMessageTypeResponse, NetworkMessageType::SetTextMessageTypeResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
