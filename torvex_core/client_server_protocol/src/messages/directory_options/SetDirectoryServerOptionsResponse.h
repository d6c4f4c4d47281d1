#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the new directory-server options were stored.
class SetDirectoryServerOptionsResponse final
    : public ErrorOnlyResponse<SetDirectoryServerOptionsResponse, NetworkMessageType::SetDirectoryServerOptionsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
