#pragma once

#include "impl/JsonRequestHandler.h"

namespace http_request_processor_impl {

// GET status: who the caller is. The session id is shown only to a caller that sent it as bearer: after the
// cookie it stays out of reach of page scripts, which cannot read the cookie itself.
class GetStatusJsonRequestHandler : public JsonRequestHandler
{
public:
    void process() override;
};

} // namespace http_request_processor_impl
