#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms the rooms in which the user listens, talks, watches and streams.
class SetUserIntercomSummaryResponse final
    : public ErrorOnlyResponse<SetUserIntercomSummaryResponse, NetworkMessageType::SetUserIntercomSummaryResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
