#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms that an incoming call was answered.
class AcceptCallResponse final : public ErrorOnlyResponse<AcceptCallResponse, NetworkMessageType::AcceptCallResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
