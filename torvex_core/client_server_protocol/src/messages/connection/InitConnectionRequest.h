#pragma once

#include "core/Request.h"

#include <QByteArray>

namespace client_server_protocol {

// Binds the connection that sends it to an existing user session, named by the session's id.
class InitConnectionRequest final : public Request
{
public:
    InitConnectionRequest();
    InitConnectionRequest(qint32 requestId, const QByteArray &userSessionId);

    static InitConnectionRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    // The session id is a secret: only its length is shown.
    QString toString() const override;

    const QByteArray &userSessionId() const { return m_userSessionId; }

private:
    QByteArray m_userSessionId;
};

} // namespace client_server_protocol
