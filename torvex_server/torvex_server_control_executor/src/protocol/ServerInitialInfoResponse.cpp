/*
 * Carries a request id, a process id, a working directory, a host and a port as five items. The
 * list constructor and toArgs must agree on order and integer widths: 32 bits for the request id,
 * 64 for the process id and 16 for the port.
 */
#include "protocol/ServerInitialInfoResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"

namespace torvex_server_control_protocol {

ServerInitialInfoResponse::ServerInitialInfoResponse()
    : Response(NetworkMessageType::ServerInitialInfoResponse, 0, true) {}

ServerInitialInfoResponse::ServerInitialInfoResponse(qint32 requestId, qint64 processId,
                                                     const QString &workingDirectory, const QString &host,
                                                     quint16 port)
    : Response(NetworkMessageType::ServerInitialInfoResponse, requestId, false), m_processId(processId),
      m_workingDirectory(workingDirectory), m_host(host), m_port(port) {}

ServerInitialInfoResponse::ServerInitialInfoResponse(const ArgList &args) : ServerInitialInfoResponse()
{
    qint32 requestId = 0;
    qint64 processId = 0;
    QString workingDirectory;
    QString host;
    quint16 port = 0;
    // The reads stop at the first item that fails, and nothing reaches the fields until all five
    // succeeded, so a list without the port gives a null message without the host either.
    if (args.getInt32(0, &requestId) && args.getInt64(1, &processId) && args.getString(2, &workingDirectory)
        && args.getString(3, &host) && args.getUInt16(4, &port))
        *this = ServerInitialInfoResponse(requestId, processId, workingDirectory, host, port);
    else
        WRONG_ARGS_LOG.log(args);
}

ArgList ServerInitialInfoResponse::toArgs() const
{
    ArgList args;
    args.addInt32(m_requestId);
    args.addInt64(m_processId);
    args.addString(m_workingDirectory);
    args.addString(m_host);
    args.addUInt16(m_port);
    return args;
}

// Unlike bracketed(), which prints a null message without its fields, this passes the fields to
// the builder in any case, after the isNull() entry.
QString ServerInitialInfoResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder();
    builder.addInt(QStringLiteral("requestId()"), m_requestId);
    builder.addInt64(QStringLiteral("m_processId"), m_processId);
    builder.add(QStringLiteral("m_workingDirectory"), m_workingDirectory);
    builder.add(QStringLiteral("m_host"), m_host);
    // Widening to int keeps every port value, up to 65535.
    builder.addInt(QStringLiteral("m_port"), m_port);
    return builder.toString();
}

} // namespace torvex_server_control_protocol
