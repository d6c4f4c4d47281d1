/*
 * Prepares the chart answer in two steps: the constructor gathers all that the work needs, and
 * createResponse uses only these members. The order within the latter matters: the chart is cut to
 * the budget first, and only the result is compared with the client's checksum.
 */
#include "impl/handlers/rooms/CreateUsersToRoomsChartResponseTask.h"

#include "impl/handlers/ResponseByteBudget.h"
#include "impl/handlers/rooms/UsersToRoomsChartFitting.h"
#include "messages/charts/UsersToRoomsChartResponse.h"

#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::UsersToRoomsChartRequest;
using client_server_protocol::UsersToRoomsChartResponse;

CreateUsersToRoomsChartResponseTask::CreateUsersToRoomsChartResponseTask(RequestHandler *handler,
                                                                         const UsersToRoomsChartRequest &request,
                                                                         const UsersToRoomsChart &chart)
    : PoolResponseTask(handler)
    , m_request(request)
    , m_chart(chart)
    , m_byteBudget(ResponseByteBudget::bytes())
{
}

Response *CreateUsersToRoomsChartResponseTask::createResponse()
{
    const UsersToRoomsChartFitting fitting(m_chart, m_byteBudget);
    // Logged before the comparison, so a cut is reported even when the client turns out to be
    // current and gets no chart.
    if (fitting.isCut()) {
        qWarning().noquote() << QStringLiteral("The users-to-rooms chart of user %1 was cut to the response budget: "
                                               "%2 rooms and %3 users left out")
                                    .arg(m_chart.targetUserId())
                                    .arg(fitting.leftOutRooms())
                                    .arg(fitting.leftOutUsers());
    }
    // A reference into the fitting, which has to live until the response is built.
    const UsersToRoomsChart &chart = fitting.chart();
    // The checksum is that of the fitted chart, because that is what a client was sent. Against
    // the full chart, a client holding a cut one would not match and would be sent the same chart
    // again each time.
    const bool isCurrent = chart.calcChecksum() == m_request.slaveChartChecksum();
    return new UsersToRoomsChartResponse(m_request.requestId(), isCurrent ? UsersToRoomsChart() : chart);
}

} // namespace network_message_processor_impl
