/*
 * Supplies named sample messages for diagnostics and calls: the end of screen sharing, server
 * health, ping data, simulated crashes and call starts. Each name is paired with a lambda that
 * builds a new message when called, and the variants add a negative count and an empty call id.
 */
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

#include "EntitySerializerTestSupport.h"
#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// The filled call id is raw bytes, written as twelve hex digits for six bytes; the two numbers
// after it are the room and the callee.
const MessageSamples::Family diagnosticsSamples({
    {"ScreenSharingFinishedEvent", [] { return new ScreenSharingFinishedEvent(77, 42); }},
    {"ServerHealthRequest", [] { return new ServerHealthRequest(0); }},
    {"ServerHealthResponse",
     [] {
         // After the health record and the version come the lowest and highest protocol version,
         // the uptime in milliseconds, the TCP connections and the user sessions, here 3, 9,
         // 123456, 4 and 2.
         return new ServerHealthResponse(7, entity_samples::serverHealth(), QStringLiteral("1.2.3"), 3, 9, 123456, 4,
                                         2);
     }},
    {"UserIntercomSummariesRequest", [] { return new UserIntercomSummariesRequest(2); }},
    {"PingScoresRequest", [] { return new PingScoresRequest(3); }},
    {"PingTimesRequest", [] { return new PingTimesRequest(4, 16); }},
    {"PingTimesRequestWithNegativeCount", [] { return new PingTimesRequest(4, -1); }},
    {"SimulateServerCrashRequest", [] { return new SimulateServerCrashRequest(5, 1); }},
    {"SimulateServerCrashResponse", [] { return new SimulateServerCrashResponse(5, ResponseError()); }},
    {"StartCallRequest", [] { return new StartCallRequest(6, QByteArray::fromHex("0aff10203040"), 77, 42); }},
    {"StartCallRequestWithEmptyCallId", [] { return new StartCallRequest(6, QByteArray(), 77, 42); }},
    {"StartCallResponse",
     [] { return new StartCallResponse(6, ResponseError::commonError(QStringLiteral("The callee is busy"))); }},
});

} // namespace
