/*
 * Requests the caller's whole chart and passes the chart in the response to the subclass's
 * chartToJson, which decides what the JSON holds.
 */
#include "impl/UsersToRoomsChartJsonRequestHandler.h"

#include "messages/charts/UsersToRoomsChartResponse.h"
#include "messages/sync/UsersToRoomsChartRequest.h"

namespace http_request_processor_impl {

client_server_protocol::Request *UsersToRoomsChartJsonRequestHandler::createRequest()
{
    // No checksum of a chart held: the whole chart comes back.
    return new client_server_protocol::UsersToRoomsChartRequest(0, QByteArray());
}

QJsonObject UsersToRoomsChartJsonRequestHandler::responseToJson(const client_server_protocol::Response &response)
{
    const auto *const chartResponse =
        dynamic_cast<const client_server_protocol::UsersToRoomsChartResponse *>(&response);
    // The cast gives null for a response of another type; in that case, or without a server, the
    // answer is an empty object.
    if (!chartResponse || !server())
        return QJsonObject();
    return chartToJson(chartResponse->chart());
}

} // namespace http_request_processor_impl
