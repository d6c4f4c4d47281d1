#pragma once

#include "core/Request.h"
#include "settings/ServerSslOptions.h"

namespace client_server_protocol {

// Replaces the TLS certificate options; the private-key password inside replaces the held one only when
// changePrivateKeyPassword is set.
// Hand-written: a record that does not parse makes the request wrong.
class SetServerSslOptionsRequest final : public Request
{
public:
    SetServerSslOptionsRequest();
    SetServerSslOptionsRequest(qint32 requestId, const ServerSslOptions &serverSslOptions,
                               bool changePrivateKeyPassword);

    static SetServerSslOptionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const ServerSslOptions &serverSslOptions() const { return m_serverSslOptions; }
    bool changePrivateKeyPassword() const { return m_changePrivateKeyPassword; }

private:
    ServerSslOptions m_serverSslOptions;
    bool m_changePrivateKeyPassword = false;
};

} // namespace client_server_protocol
