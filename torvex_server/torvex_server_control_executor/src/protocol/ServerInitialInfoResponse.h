#pragma once

#include "protocol/NetworkMessage.h"

namespace torvex_server_control_protocol {

// Reads its items in wire order; a missing item or another tag gives the null message of its type after a
// "Wrong args:" line. Items after the listed ones are ignored.
class ServerInitialInfoResponse : public Response
{
public:
    ServerInitialInfoResponse();
    ServerInitialInfoResponse(qint32 requestId, qint64 processId, const QString &workingDirectory,
                              const QString &host, quint16 port);
    explicit ServerInitialInfoResponse(const ArgList &args);

    qint64 processId() const { return m_processId; }
    const QString &workingDirectory() const { return m_workingDirectory; }
    const QString &host() const { return m_host; }
    quint16 port() const { return m_port; }
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_processId = 0;
    QString m_workingDirectory;
    QString m_host;
    quint16 m_port = 0;
};

} // namespace torvex_server_control_protocol
