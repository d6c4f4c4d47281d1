#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Reports the outcome of a user import.
class ImportUsersResponse final : public ErrorOnlyResponse<ImportUsersResponse, NetworkMessageType::ImportUsersResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
