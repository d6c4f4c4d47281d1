#pragma once

#include "core/Response.h"
#include "values/PingTimes.h"

namespace client_server_protocol {

// The recent ping times of user sessions, one list per session, spread over the items as pairs of user id and
// list. No error item travels: the error is always NoError.
// Hand-written: the lists travel as a run of id and list pairs.
class PingTimesResponse final : public Response
{
public:
    PingTimesResponse();
    PingTimesResponse(qint32 requestId, const PingTimes &pingTimes);

    const PingTimes &pingTimes() const { return m_pingTimes; }

    // Only the request id can make the list wrong: a mistyped user id reads as 0, a mistyped or missing list as
    // an empty one.
    static PingTimesResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    PingTimes m_pingTimes;
};

} // namespace client_server_protocol
