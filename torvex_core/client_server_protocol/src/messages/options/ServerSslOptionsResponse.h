#pragma once

#include "core/Response.h"
#include "settings/ServerSslOptions.h"

namespace client_server_protocol {

// The TLS certificate options, sent with the private key and its password emptied.
class ServerSslOptionsResponse final : public Response
{
public:
    ServerSslOptionsResponse();
    ServerSslOptionsResponse(qint32 requestId, const ResponseError &error, const ServerSslOptions &serverSslOptions);

    static ServerSslOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const ServerSslOptions &serverSslOptions() const { return m_serverSslOptions; }

private:
    ServerSslOptions m_serverSslOptions;
};

} // namespace client_server_protocol
