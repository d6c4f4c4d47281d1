#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the named session was ended; a hash that names no current session is no error.
class DeleteUserSessionResponse final
    : public ErrorOnlyResponse<DeleteUserSessionResponse, NetworkMessageType::DeleteUserSessionResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
