#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the issue's assignees were replaced.
class SetIssueAssigneesResponse final
    : public ErrorOnlyResponse<SetIssueAssigneesResponse, NetworkMessageType::SetIssueAssigneesResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
