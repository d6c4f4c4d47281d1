/*
 * Carries the request to simulate a server crash, with a thread type as a small number after the
 * request id. toArgs writes the type in every case, while fromArgs also takes a list without it.
 */
#include "messages/diagnostics/SimulateServerCrashRequest.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SimulateServerCrashRequest::SimulateServerCrashRequest()
    : Request(NetworkMessageType::SimulateServerCrashRequest)
{
}

SimulateServerCrashRequest::SimulateServerCrashRequest(qint32 requestId, qint8 crashThreadType)
    : Request(NetworkMessageType::SimulateServerCrashRequest, requestId)
    , m_crashThreadType(crashThreadType)
{
}

SimulateServerCrashRequest SimulateServerCrashRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    // A list that holds only request id 7 gives request 7 with thread type 0. The qint8(0) keeps
    // both branches of one type; a plain 0 would turn the expression into an int.
    const qint8 crashThreadType = it.hasNext() ? it.readInt8() : qint8(0);
    return SimulateServerCrashRequest(requestId, crashThreadType);
}

ArgList SimulateServerCrashRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt8(m_crashThreadType);
    return args;
}

QString SimulateServerCrashRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt(QStringLiteral("m_crashThreadType"), m_crashThreadType);
    return builder.toString();
}

} // namespace client_server_protocol
