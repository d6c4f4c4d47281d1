/*
 * Carries a request id, a client timestamp and a process id as one 32-bit and two 64-bit items.
 * The list constructor reads them by index in the order in which toArgs adds them.
 */
#include "protocol/PingRequest.h"

#include "core/WrongArgsLog.h"

namespace torvex_server_control_protocol {

PingRequest::PingRequest() : Request(NetworkMessageType::PingRequest, 0, true) {}

PingRequest::PingRequest(qint32 requestId, qint64 clientTimestampUtcMillis, qint64 processId)
    : Request(NetworkMessageType::PingRequest, requestId, false), m_clientTimestampUtcMillis(clientTimestampUtcMillis),
      m_processId(processId) {}

// The values go into locals first, so if the third item fails, the two already read are discarded
// and the message stays null with zero fields.
PingRequest::PingRequest(const ArgList &args) : PingRequest()
{
    qint32 requestId = 0;
    qint64 timestamp = 0;
    qint64 processId = 0;
    if (args.getInt32(0, &requestId) && args.getInt64(1, &timestamp) && args.getInt64(2, &processId))
        *this = PingRequest(requestId, timestamp, processId);
    else
        WRONG_ARGS_LOG.log(args);
}

ArgList PingRequest::toArgs() const
{
    ArgList args;
    args.addInt32(m_requestId);
    args.addInt64(m_clientTimestampUtcMillis);
    args.addInt64(m_processId);
    return args;
}

QString PingRequest::toString() const
{
    // The process id is sent by toArgs but is not part of this text.
    return bracketed(QStringLiteral("m_requestId=%1, m_clientTimestampUtcMillis=%2")
                         .arg(m_requestId).arg(m_clientTimestampUtcMillis));
}

} // namespace torvex_server_control_protocol
