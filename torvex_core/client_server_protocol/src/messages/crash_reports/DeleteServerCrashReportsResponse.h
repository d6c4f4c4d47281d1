#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the crash reports were deleted.
class DeleteServerCrashReportsResponse final
    : public ErrorOnlyResponse<DeleteServerCrashReportsResponse, NetworkMessageType::DeleteServerCrashReportsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
