#pragma once

#include "core/Response.h"
#include "values/UsersToRoomsChart.h"

namespace client_server_protocol {

// The users-to-rooms chart made for the asking user; the null chart when the client's copy is current. No
// error item travels: the error is always NoError.
// Hand-written: empty chart bytes read as the null chart, other bytes must decode.
class UsersToRoomsChartResponse final : public Response
{
public:
    UsersToRoomsChartResponse();
    UsersToRoomsChartResponse(qint32 requestId, const UsersToRoomsChart &chart);

    const UsersToRoomsChart &chart() const { return m_chart; }

    // Empty chart bytes read as the null chart; other bytes must decode.
    static UsersToRoomsChartResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    UsersToRoomsChart m_chart;
};

} // namespace client_server_protocol
