#pragma once

#include "impl/JsonRequestHandler.h"

namespace http_request_processor_impl {

// POST rooms/<id>/messages: a plain-text regular message of the caller from the body's "content"; the answer has
// no member of its own.
class PostTextMessageJsonRequestHandler : public JsonRequestHandler
{
public:
    client_server_protocol::Request *createRequest() override;
};

} // namespace http_request_processor_impl
