/*
 * Reads the sender's whole chart from the engine before a pool task is started with it, so the
 * task is given a finished chart to work on.
 */
#include "impl/handlers/rooms/UsersToRoomsChartRequestHandler.h"

#include "impl/handlers/rooms/CreateUsersToRoomsChartResponseTask.h"
#include "impl/handlers/rooms/UsersToRoomsChartBuilder.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

void UsersToRoomsChartRequestHandler::start()
{
    const UsersToRoomsChart chart = UsersToRoomsChartBuilder(userId(), server()->engine()).build();
    PoolResponseTask::start(new CreateUsersToRoomsChartResponseTask(this, request(), chart));
}

} // namespace network_message_processor_impl
