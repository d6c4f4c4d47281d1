#include "impl/handlers/rooms/CreateUsersToRoomsChartResponseTask.h"

#include "messages/charts/UsersToRoomsChartResponse.h"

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
{
}

Response *CreateUsersToRoomsChartResponseTask::createResponse()
{
    const bool isCurrent = m_chart.calcChecksum() == m_request.slaveChartChecksum();
    return new UsersToRoomsChartResponse(m_request.requestId(), isCurrent ? UsersToRoomsChart() : m_chart);
}

} // namespace network_message_processor_impl
