/*
 * Carries the crash reports back under the id of their request. toArgs writes just the id and the
 * list, so an error cannot travel with them, and fromArgs rebuilds the response with a default
 * ResponseError.
 */
#include "messages/crash_reports/ServerCrashReportsResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

ServerCrashReportsResponse::ServerCrashReportsResponse()
    : Response(NetworkMessageType::ServerCrashReportsResponse)
{
}

ServerCrashReportsResponse::ServerCrashReportsResponse(qint32 requestId, const QStringList &crashReports)
    : Response(NetworkMessageType::ServerCrashReportsResponse, requestId, ResponseError())
    , m_crashReports(crashReports)
{
}

ServerCrashReportsResponse ServerCrashReportsResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QStringList crashReports;
    if (!(args.getInt32(0, &requestId) && args.getStringList(1, &crashReports))) {
        WRONG_ARGS_LOG.log(args);
        return {};
    }
    return {requestId, crashReports};
}

ArgList ServerCrashReportsResponse::toArgs() const
{
    // Starts from an empty list instead of headArgs(), because fromArgs expects the reports at
    // index 1, directly after the id. An error item in between would shift them to index 2.
    ArgList args;
    args.addInt32(requestId());
    args.addStringList(m_crashReports);
    return args;
}

QString ServerCrashReportsResponse::toString() const
{
    // The reports are counted, never printed.
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_crashReports.size()"), m_crashReports.size());
    return builder.toString();
}

} // namespace client_server_protocol
