#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms that a user's personal fields were replaced.
class SetUserProfileFieldsResponse final
    : public ErrorOnlyResponse<SetUserProfileFieldsResponse, NetworkMessageType::SetUserProfileFieldsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
