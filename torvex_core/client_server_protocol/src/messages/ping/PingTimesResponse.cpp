#include "messages/ping/PingTimesResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

PingTimesResponse::PingTimesResponse()
    : Response(NetworkMessageType::PingTimesResponse)
{
}

PingTimesResponse::PingTimesResponse(qint32 requestId, const PingTimes &pingTimes)
    : Response(NetworkMessageType::PingTimesResponse, requestId, ResponseError())
    , m_pingTimes(pingTimes)
{
}

PingTimesResponse PingTimesResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    if (!args.getInt32(0, &requestId)) {
        WRONG_ARGS_LOG.log(args);
        return PingTimesResponse();
    }
    PingTimes pingTimes;
    for (qint64 i = 1; i < args.count(); i += 2) {
        qint64 userId = 0;
        QList<qint16> times;
        args.getInt64(i, &userId);
        args.getInt16Vector(i + 1, &times);
        pingTimes.insert(userId, times);
    }
    return PingTimesResponse(requestId, pingTimes);
}

ArgList PingTimesResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    const QMultiMap<qint64, QList<qint16>> &lists = m_pingTimes.userIdToPingTimes();
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        args.addInt64(it.key());
        args.addInt16Vector(it.value());
    }
    return args;
}

QString PingTimesResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_pingTimes.toString()"), m_pingTimes.toString());
    return builder.toString();
}

} // namespace client_server_protocol
