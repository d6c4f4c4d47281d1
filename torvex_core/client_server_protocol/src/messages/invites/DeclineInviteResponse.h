#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Answers an invitation declined; the server answers it only with an error.
class DeclineInviteResponse final
    : public ErrorOnlyResponse<DeclineInviteResponse, NetworkMessageType::DeclineInviteResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
