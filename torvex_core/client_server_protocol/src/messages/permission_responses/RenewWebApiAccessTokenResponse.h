#pragma once

#include "core/Response.h"

#include <QByteArray>

namespace client_server_protocol {

// A renewed Web API access token (raw bytes; empty when the token could not be renewed). It writes no error
// item. The token is a secret: texts and log lines show only its length.
class RenewWebApiAccessTokenResponse final : public Response
{
public:
    RenewWebApiAccessTokenResponse();
    RenewWebApiAccessTokenResponse(qint32 requestId, const QByteArray &webApiAccessToken);

    const QByteArray &webApiAccessToken() const { return m_webApiAccessToken; }

    static RenewWebApiAccessTokenResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QByteArray m_webApiAccessToken;
};

} // namespace client_server_protocol
