#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/diagnostics/SimulateServerCrashRequest.h"

namespace network_message_processor_impl {

// Crashes the main thread (type 0) or a worker thread (type 1) so that the crash reporting can be tried; any
// other type does nothing. The answer only leaves when the crash has not ended the process first.
class SimulateServerCrashRequestHandler : public RequestHandlerOf<client_server_protocol::SimulateServerCrashRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    void start() override;
};

} // namespace network_message_processor_impl
