#pragma once

#include "impl/UsersToRoomsChartJsonRequestHandler.h"

namespace http_request_processor_impl {

// GET users: never a password hash or personal details.
class GetUsersJsonRequestHandler : public UsersToRoomsChartJsonRequestHandler
{
protected:
    QJsonObject chartToJson(const UsersToRoomsChart &chart) override;
};

} // namespace http_request_processor_impl
