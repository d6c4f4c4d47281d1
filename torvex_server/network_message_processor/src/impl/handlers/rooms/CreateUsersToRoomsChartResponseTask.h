#pragma once

#include "impl/handlers/PoolResponseTask.h"
#include "messages/sync/UsersToRoomsChartRequest.h"
#include "values/UsersToRoomsChart.h"

namespace network_message_processor_impl {

// Off the main thread: the built chart fitted to the response budget, its checksum against the client's, and the
// answer, which carries the null chart when the client's copy is current.
class CreateUsersToRoomsChartResponseTask final : public PoolResponseTask
{
public:
    CreateUsersToRoomsChartResponseTask(RequestHandler *handler,
                                        const client_server_protocol::UsersToRoomsChartRequest &request,
                                        const UsersToRoomsChart &chart);

protected:
    client_server_protocol::Response *createResponse() override;

private:
    // Copies: the request's handler may be gone when the task runs; the chart's containers are shared, read only.
    const client_server_protocol::UsersToRoomsChartRequest m_request;
    const UsersToRoomsChart m_chart;
    // Read on the main thread, where tests set it.
    const qint64 m_byteBudget;
};

} // namespace network_message_processor_impl
