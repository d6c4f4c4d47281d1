#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Asks for the current sessions of a user, with their descriptions.
class UserSessionInfosRequest final : public Request
{
public:
    UserSessionInfosRequest();
    UserSessionInfosRequest(qint32 requestId, qint64 userId);

    qint64 userId() const { return m_userId; }

    static UserSessionInfosRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_userId = 0;
};

} // namespace client_server_protocol
