#pragma once

#include "impl/JsonRequestHandler.h"

namespace http_request_processor_impl {

// GET server-health: the server's health figures, version and protocol versions.
class GetServerHealthJsonRequestHandler : public JsonRequestHandler
{
public:
    client_server_protocol::Request *createRequest() override;
    QJsonObject responseToJson(const client_server_protocol::Response &response) override;
};

} // namespace http_request_processor_impl
