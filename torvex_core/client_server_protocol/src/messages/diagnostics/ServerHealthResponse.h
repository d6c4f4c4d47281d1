#pragma once

#include "core/FieldsReply.h"
#include "impl/ServerHealthSerializer.h"
#include "values/TorvexServerHealth.h"

#include <QString>

namespace client_server_protocol {

// The server's health figures, version, accepted protocol versions, uptime and connection counts; its error
// never travels. The uptime and both counts are read only from a longer list; a shorter one leaves them 0.
class ServerHealthResponse final
    : public FieldsReply<ServerHealthResponse, NetworkMessageType::ServerHealthResponse, TorvexServerHealth, QString,
                         qint16, qint16, qint64, qint32, qint32>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<7> form{
        .labels = {"m_torvexServerHealth.toString()", "m_torvexServerVersion", "m_torvexServerMinProtocolVersion",
                   "m_torvexServerMaxProtocolVersion", "m_torvexServerUptimeInMillis", "m_numberOfTcpConnections",
                   "m_numberOfUserSessions"},
        .optionalGroups = {4},
        .printsError = true};

    // Hand-written: the health bytes decode only after the items, with a log line of their own.
    static ServerHealthResponse fromArgs(const ArgList &args);

    const TorvexServerHealth &torvexServerHealth() const { return field<0>(); }
    const QString &torvexServerVersion() const { return field<1>(); }
    qint16 torvexServerMinProtocolVersion() const { return field<2>(); }
    qint16 torvexServerMaxProtocolVersion() const { return field<3>(); }
    qint64 torvexServerUptimeInMillis() const { return field<4>(); }
    qint32 numberOfTcpConnections() const { return field<5>(); }
    qint32 numberOfUserSessions() const { return field<6>(); }
};

} // namespace client_server_protocol
