#pragma once

#include "impl/JsonRequestHandler.h"

namespace http_request_processor_impl {

// POST logout: ends the user session that authenticated the request; a caller by token or Basic credentials
// has none, and nothing ends.
class PostLogoutJsonRequestHandler : public JsonRequestHandler
{
public:
    client_server_protocol::Request *createRequest() override;
};

} // namespace http_request_processor_impl
