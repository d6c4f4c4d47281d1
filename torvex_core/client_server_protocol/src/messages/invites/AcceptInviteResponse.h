#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Answers an invitation accepted; the server answers it only with an error.
class AcceptInviteResponse final
    : public ErrorOnlyResponse<AcceptInviteResponse, NetworkMessageType::AcceptInviteResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
