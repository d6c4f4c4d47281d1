#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Whether the reaction was stored.
class SetTextMessageUserReactionResponse final
    : public ErrorOnlyResponse<SetTextMessageUserReactionResponse,
                               NetworkMessageType::SetTextMessageUserReactionResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
