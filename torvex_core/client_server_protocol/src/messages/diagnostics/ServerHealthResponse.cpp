#include "messages/diagnostics/ServerHealthResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/ServerHealthSerializer.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <QDebug>

namespace client_server_protocol {

namespace {

// The uptime and both counts are read only from a longer list; a shorter one leaves them 0.
constexpr qint64 itemsWithoutTail = 7;

} // namespace

ServerHealthResponse::ServerHealthResponse()
    : Response(NetworkMessageType::ServerHealthResponse)
{
}

ServerHealthResponse::ServerHealthResponse(qint32 requestId, const TorvexServerHealth &torvexServerHealth,
                                           const QString &torvexServerVersion, qint16 torvexServerMinProtocolVersion,
                                           qint16 torvexServerMaxProtocolVersion, qint64 torvexServerUptimeInMillis,
                                           qint32 numberOfTcpConnections, qint32 numberOfUserSessions)
    : Response(NetworkMessageType::ServerHealthResponse, requestId, ResponseError())
    , m_torvexServerHealth(torvexServerHealth)
    , m_torvexServerVersion(torvexServerVersion)
    , m_torvexServerMinProtocolVersion(torvexServerMinProtocolVersion)
    , m_torvexServerMaxProtocolVersion(torvexServerMaxProtocolVersion)
    , m_torvexServerUptimeInMillis(torvexServerUptimeInMillis)
    , m_numberOfTcpConnections(numberOfTcpConnections)
    , m_numberOfUserSessions(numberOfUserSessions)
{
}

ServerHealthResponse ServerHealthResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray healthBytes;
    QString version;
    qint16 minProtocolVersion = 0;
    qint16 maxProtocolVersion = 0;
    qint64 uptimeInMillis = 0;
    qint32 numberOfTcpConnections = 0;
    qint32 numberOfUserSessions = 0;
    const bool headRead = args.getInt32(0, &requestId) && args.getByteArray(1, &healthBytes)
                          && args.getString(2, &version) && args.getInt16(3, &minProtocolVersion)
                          && args.getInt16(4, &maxProtocolVersion);
    const bool tailRead = args.count() <= itemsWithoutTail
                          || (args.getInt64(5, &uptimeInMillis) && args.getInt32(6, &numberOfTcpConnections)
                              && args.getInt32(7, &numberOfUserSessions));
    if (!(headRead && tailRead)) {
        WRONG_ARGS_LOG.log(args);
        return ServerHealthResponse();
    }
    TorvexServerHealth health;
    ServerHealthSerializer::fromByteArray(healthBytes, &health);
    if (health.isNull()) {
        qCritical() << "Cannot create TorvexServerHealth from QByteArray";
        return ServerHealthResponse();
    }
    return ServerHealthResponse(requestId, health, version, minProtocolVersion, maxProtocolVersion, uptimeInMillis,
                                numberOfTcpConnections, numberOfUserSessions);
}

ArgList ServerHealthResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    args.addByteArray(ServerHealthSerializer::toByteArray(m_torvexServerHealth));
    args.addString(m_torvexServerVersion);
    args.addInt16(m_torvexServerMinProtocolVersion);
    args.addInt16(m_torvexServerMaxProtocolVersion);
    args.addInt64(m_torvexServerUptimeInMillis);
    args.addInt32(m_numberOfTcpConnections);
    args.addInt32(m_numberOfUserSessions);
    return args;
}

QString ServerHealthResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_torvexServerHealth.toString()"), m_torvexServerHealth.toString());
    builder.add(QStringLiteral("m_torvexServerVersion"), m_torvexServerVersion);
    builder.addInt(QStringLiteral("m_torvexServerMinProtocolVersion"), m_torvexServerMinProtocolVersion);
    builder.addInt(QStringLiteral("m_torvexServerMaxProtocolVersion"), m_torvexServerMaxProtocolVersion);
    builder.addInt64(QStringLiteral("m_torvexServerUptimeInMillis"), m_torvexServerUptimeInMillis);
    builder.addInt(QStringLiteral("m_numberOfTcpConnections"), m_numberOfTcpConnections);
    builder.addInt(QStringLiteral("m_numberOfUserSessions"), m_numberOfUserSessions);
    return builder.toString();
}

} // namespace client_server_protocol
