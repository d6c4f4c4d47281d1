#pragma once

#include "core/Response.h"
#include "values/TorvexServerHealth.h"

#include <QString>

namespace client_server_protocol {

// The server's health figures, version, accepted protocol versions, uptime and connection counts; its error
// never travels.
// Hand-written: the health bytes decode only after the items, with a log line of their own.
class ServerHealthResponse final : public Response
{
public:
    ServerHealthResponse();
    ServerHealthResponse(qint32 requestId, const TorvexServerHealth &torvexServerHealth,
                         const QString &torvexServerVersion, qint16 torvexServerMinProtocolVersion,
                         qint16 torvexServerMaxProtocolVersion, qint64 torvexServerUptimeInMillis,
                         qint32 numberOfTcpConnections, qint32 numberOfUserSessions);

    static ServerHealthResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const TorvexServerHealth &torvexServerHealth() const { return m_torvexServerHealth; }
    const QString &torvexServerVersion() const { return m_torvexServerVersion; }
    qint16 torvexServerMinProtocolVersion() const { return m_torvexServerMinProtocolVersion; }
    qint16 torvexServerMaxProtocolVersion() const { return m_torvexServerMaxProtocolVersion; }
    qint64 torvexServerUptimeInMillis() const { return m_torvexServerUptimeInMillis; }
    qint32 numberOfTcpConnections() const { return m_numberOfTcpConnections; }
    qint32 numberOfUserSessions() const { return m_numberOfUserSessions; }

private:
    TorvexServerHealth m_torvexServerHealth;
    QString m_torvexServerVersion;
    qint16 m_torvexServerMinProtocolVersion = 0;
    qint16 m_torvexServerMaxProtocolVersion = 0;
    qint64 m_torvexServerUptimeInMillis = 0;
    qint32 m_numberOfTcpConnections = 0;
    qint32 m_numberOfUserSessions = 0;
};

} // namespace client_server_protocol
