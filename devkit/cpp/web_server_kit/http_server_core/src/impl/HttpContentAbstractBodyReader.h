#pragma once

#include "HttpContentAbstractReader.h"

#include <QtGlobal>

namespace http_server_core_impl {

struct HttpRequestData;

class HttpContentAbstractBodyReader : public HttpContentAbstractReader
{
public:
    Kind kind() const override { return Kind::Body; }
    // Stores the complete body into the pending request; false while it is not complete.
    virtual bool finish(HttpRequestData *request) = 0;
    // Body bytes taken from the connection so far.
    virtual qint64 receivedSize() const = 0;
};

} // namespace http_server_core_impl
