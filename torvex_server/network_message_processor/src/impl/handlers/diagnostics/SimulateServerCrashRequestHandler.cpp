/*
 * Triggers a deliberate crash in the thread that the request's type selects, and finalizes the
 * request if control comes back.
 */
#include "impl/handlers/diagnostics/SimulateServerCrashRequestHandler.h"

#include "ExecutionMonitor.h"
#include "messages/diagnostics/SimulateServerCrashResponse.h"

namespace network_message_processor_impl {

using client_server_protocol::ResponseError;
using client_server_protocol::SimulateServerCrashResponse;

void SimulateServerCrashRequestHandler::start()
{
    switch (request().crashThreadType()) {
    case 0:
        ExecutionMonitor::simulateCrashInCurrentThread();
        break;
    case 1:
        ExecutionMonitor::simulateCrashInWorkerThread();
        break;
    default:
        break;
    }
    // An unknown type comes straight here and gets the same error-free answer as a simulated crash
    // whose call returned.
    finalize(new SimulateServerCrashResponse(request().requestId(), ResponseError()));
}

} // namespace network_message_processor_impl
