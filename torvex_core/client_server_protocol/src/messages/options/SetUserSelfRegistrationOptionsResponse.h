#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms new self-registration options.
class SetUserSelfRegistrationOptionsResponse final
    : public ErrorOnlyResponse<SetUserSelfRegistrationOptionsResponse,
                               NetworkMessageType::SetUserSelfRegistrationOptionsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
