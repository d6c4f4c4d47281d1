#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/crash_reports/DeleteServerCrashReportsRequest.h"

namespace network_message_processor_impl {

// Deletes the logger's crash reports; what the deletion achieved is not reported.
class DeleteServerCrashReportsRequestHandler
    : public RequestHandlerOf<client_server_protocol::DeleteServerCrashReportsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
