#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Asks for a new Web API access token for a user, valid until the given time.
class RenewWebApiAccessTokenRequest final : public Request
{
public:
    RenewWebApiAccessTokenRequest();
    RenewWebApiAccessTokenRequest(qint32 requestId, qint64 targetUserId, qint64 expireUtcInMillis);

    static RenewWebApiAccessTokenRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 targetUserId() const { return m_targetUserId; }
    qint64 expireUtcInMillis() const { return m_expireUtcInMillis; }

private:
    qint64 m_targetUserId = 0;
    qint64 m_expireUtcInMillis = 0;
};

} // namespace client_server_protocol
