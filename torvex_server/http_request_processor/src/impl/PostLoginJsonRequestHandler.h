#pragma once

#include "impl/JsonRequestHandler.h"

namespace http_request_processor_impl {

// POST login: the protocol's login as a Web client, from {"userName", "password"}; the session it opens comes
// back as the answer's "userSessionId" and as the session cookie. Every refusal reads alike.
class PostLoginJsonRequestHandler : public JsonRequestHandler
{
public:
    client_server_protocol::Request *createRequest() override;
    QJsonObject responseToJson(const client_server_protocol::Response &response) override;
    JsonResponse responseToBody(const client_server_protocol::Response &response) override;
    void finish(client_server_protocol::Response *response) override;
};

} // namespace http_request_processor_impl
