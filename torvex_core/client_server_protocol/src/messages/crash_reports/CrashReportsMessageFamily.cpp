/*
 * Adds the request and response classes for listing and deleting server crash reports to a
 * registry that the caller owns.
 */
#include "messages/crash_reports/CrashReportsMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/crash_reports/DeleteServerCrashReportsRequest.h"
#include "messages/crash_reports/DeleteServerCrashReportsResponse.h"
#include "messages/crash_reports/ServerCrashReportsRequest.h"
#include "messages/crash_reports/ServerCrashReportsResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void CrashReportsMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // Each class is named by type, so a new message of this family needs its own add call here
    // along with its include.
    registry.add<DeleteServerCrashReportsRequest>();
    registry.add<DeleteServerCrashReportsResponse>();
    registry.add<ServerCrashReportsRequest>();
    registry.add<ServerCrashReportsResponse>();
}

} // namespace client_server_protocol
