/*
 * Adds the messages for server health, intercom and ping figures, simulated crashes, call starts
 * and the end of a screen sharing to the caller's registry. A class has to be added here by name;
 * including its header does not register it.
 */
#include "messages/diagnostics/DiagnosticsMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/diagnostics/PingScoresRequest.h"
#include "messages/diagnostics/PingTimesRequest.h"
#include "messages/diagnostics/ScreenSharingFinishedEvent.h"
#include "messages/diagnostics/ServerHealthRequest.h"
#include "messages/diagnostics/ServerHealthResponse.h"
#include "messages/diagnostics/SimulateServerCrashRequest.h"
#include "messages/diagnostics/SimulateServerCrashResponse.h"
#include "messages/diagnostics/StartCallRequest.h"
#include "messages/diagnostics/StartCallResponse.h"
#include "messages/diagnostics/UserIntercomSummariesRequest.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void DiagnosticsMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<ScreenSharingFinishedEvent>();
    registry.add<ServerHealthRequest>();
    registry.add<ServerHealthResponse>();
    // This request and the two ping requests below are added without a response class, unlike the
    // health, crash and call requests, which have theirs beside them.
    registry.add<UserIntercomSummariesRequest>();
    registry.add<PingScoresRequest>();
    registry.add<PingTimesRequest>();
    registry.add<SimulateServerCrashRequest>();
    registry.add<SimulateServerCrashResponse>();
    registry.add<StartCallRequest>();
    registry.add<StartCallResponse>();
}

} // namespace client_server_protocol
