#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Answers an invitation sent; the server answers it only with an error.
class SendInviteResponse final
    : public ErrorOnlyResponse<SendInviteResponse, NetworkMessageType::SendInviteResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
