#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms the end of a call.
class EndCallResponse final : public ErrorOnlyResponse<EndCallResponse, NetworkMessageType::EndCallResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
