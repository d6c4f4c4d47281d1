#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Whether the issue type was changed.
class SetIssueTypeResponse final
    : public ErrorOnlyResponse<SetIssueTypeResponse, NetworkMessageType::SetIssueTypeResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
