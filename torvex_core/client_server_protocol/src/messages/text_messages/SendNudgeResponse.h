#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the nudges were sent.
class SendNudgeResponse final : public ErrorOnlyResponse<SendNudgeResponse, NetworkMessageType::SendNudgeResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
