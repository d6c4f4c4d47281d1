#pragma once

#include "impl/JsonRequestHandler.h"

namespace http_request_processor_impl {

// GET users/<id>/thumbnail.jpg: the user's thumbnail as JPEG bytes; empty for a user without a picture.
class GetUserThumbnailRequestHandler : public JsonRequestHandler
{
public:
    client_server_protocol::Request *createRequest() override;
    void finish(client_server_protocol::Response *response) override;
};

} // namespace http_request_processor_impl
