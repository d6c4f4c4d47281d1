#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/crash_reports/ServerCrashReportsRequest.h"

namespace network_message_processor_impl {

// Up to the limit of the logger's crash reports, newest first, each with its path; a file that cannot be opened
// is left out and not counted.
class ServerCrashReportsRequestHandler : public RequestHandlerOf<client_server_protocol::ServerCrashReportsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
