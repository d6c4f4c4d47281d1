#pragma once

#include "impl/UsersToRoomsChartJsonRequestHandler.h"

namespace http_request_processor_impl {

// GET rooms: each room with the name the caller sees it under.
class GetRoomsJsonRequestHandler : public UsersToRoomsChartJsonRequestHandler
{
protected:
    QJsonObject chartToJson(const UsersToRoomsChart &chart) override;
};

} // namespace http_request_processor_impl
