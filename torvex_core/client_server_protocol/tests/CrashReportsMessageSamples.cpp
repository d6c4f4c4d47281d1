/*
 * Builds named sample messages for asking for crash reports and for deleting them, with edge cases
 * such as a negative limit and an empty report list. Each name is paired with a lambda that
 * creates a fresh message on every call.
 */
#include "messages/crash_reports/DeleteServerCrashReportsRequest.h"
#include "messages/crash_reports/DeleteServerCrashReportsResponse.h"
#include "messages/crash_reports/ServerCrashReportsRequest.h"
#include "messages/crash_reports/ServerCrashReportsResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const MessageSamples::Family crashReportsSamples({
    {"DeleteServerCrashReportsRequest", [] { return new DeleteServerCrashReportsRequest(8); }},
    {"DeleteServerCrashReportsResponse", [] { return new DeleteServerCrashReportsResponse(8, ResponseError()); }},
    {"ServerCrashReportsRequest", [] { return new ServerCrashReportsRequest(2, 10); }},
    {"ServerCrashReportsRequestWithNegativeLimit", [] { return new ServerCrashReportsRequest(3, -1); }},
    {"ServerCrashReportsResponse",
     [] {
         // The second report ends right after its blank line, so it has a header and an empty
         // body.
         return new ServerCrashReportsResponse(
             2, {QStringLiteral("File: /tmp/crash-01.txt\r\n\r\nSIGSEGV"), QStringLiteral("File: b\r\n\r\n")});
     }},
    {"ServerCrashReportsResponseWithoutReports", [] { return new ServerCrashReportsResponse(2, {}); }},
});

} // namespace
