#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Whether the issue status was changed.
class SetIssueStatusResponse final
    : public ErrorOnlyResponse<SetIssueStatusResponse, NetworkMessageType::SetIssueStatusResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
