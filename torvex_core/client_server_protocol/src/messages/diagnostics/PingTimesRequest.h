#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Asks for the most recent ping times of the users' sessions, at most the given number per session.
class PingTimesRequest final : public Request
{
public:
    PingTimesRequest();
    PingTimesRequest(qint32 requestId, qint32 maxPingTimesCount);

    static PingTimesRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint32 maxPingTimesCount() const { return m_maxPingTimesCount; }

private:
    qint32 m_maxPingTimesCount = 0;
};

} // namespace client_server_protocol
