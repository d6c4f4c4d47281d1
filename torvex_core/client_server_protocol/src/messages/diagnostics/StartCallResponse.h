#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Reports whether the call was started.
class StartCallResponse final : public ErrorOnlyResponse<StartCallResponse, NetworkMessageType::StartCallResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
