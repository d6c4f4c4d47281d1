#pragma once

#include "HttpContentAbstractReader.h"

namespace http_server_core_impl {

struct HttpRequestData;

class HttpContentAbstractBodyReader : public HttpContentAbstractReader
{
public:
    Kind kind() const override { return Kind::Body; }
    // Stores the complete body into the pending request; false while it is not complete.
    virtual bool finish(HttpRequestData *request) = 0;
};

} // namespace http_server_core_impl
