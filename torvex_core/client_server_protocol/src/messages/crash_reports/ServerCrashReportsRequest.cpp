/*
 * Builds, writes and reads the request that asks for crash reports. Both directions rely on one
 * item order, the request id at index 0 and the limit at index 1, so toArgs and fromArgs must
 * change together. The limit passes through without a range check.
 */
#include "messages/crash_reports/ServerCrashReportsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

ServerCrashReportsRequest::ServerCrashReportsRequest()
    : Request(NetworkMessageType::ServerCrashReportsRequest)
{
}

ServerCrashReportsRequest::ServerCrashReportsRequest(qint32 requestId, qint32 limit)
    : Request(NetworkMessageType::ServerCrashReportsRequest, requestId)
    , m_limit(limit)
{
}

ServerCrashReportsRequest ServerCrashReportsRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint32 limit = 0;
    // One unreadable item rejects the whole message: a readable id with a bad limit still gives
    // the default-built request.
    if (!(args.getInt32(0, &requestId) && args.getInt32(1, &limit))) {
        WRONG_ARGS_LOG.log(args);
        return {};
    }
    return {requestId, limit};
}

ArgList ServerCrashReportsRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt32(m_limit);
    return args;
}

QString ServerCrashReportsRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt(QStringLiteral("m_limit"), m_limit);
    return builder.toString();
}

} // namespace client_server_protocol
