#pragma once

#include "impl/JsonRequestHandler.h"

class UsersToRoomsChart;

namespace http_request_processor_impl {

// The rooms and users routes: both read the caller's whole chart and answer the entities it names that still
// exist, ascending by id.
class UsersToRoomsChartJsonRequestHandler : public JsonRequestHandler
{
public:
    client_server_protocol::Request *createRequest() override;
    QJsonObject responseToJson(const client_server_protocol::Response &response) override;

protected:
    virtual QJsonObject chartToJson(const UsersToRoomsChart &chart) = 0;
};

} // namespace http_request_processor_impl
