#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Deletes the crash reports that the server process has written.
class DeleteServerCrashReportsRequest final
    : public IdOnlyRequest<DeleteServerCrashReportsRequest, NetworkMessageType::DeleteServerCrashReportsRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
