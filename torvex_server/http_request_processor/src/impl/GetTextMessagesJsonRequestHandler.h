#pragma once

#include "impl/JsonRequestHandler.h"

namespace http_request_processor_impl {

// GET rooms/<id>/messages?cursor=&parent=&limit=&direction=: a page of the room's messages (of a discussion
// when parent is above 0), ascending by id, each with its attachments.
class GetTextMessagesJsonRequestHandler : public JsonRequestHandler
{
public:
    client_server_protocol::Request *createRequest() override;
    QJsonObject responseToJson(const client_server_protocol::Response &response) override;
};

} // namespace http_request_processor_impl
