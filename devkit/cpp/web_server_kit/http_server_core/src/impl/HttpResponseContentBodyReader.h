/*
 * Declares the reader for an open body sent in full; the copying itself comes from the base
 * classes.
 */
#pragma once

#include "HttpResponseBodyReader.h"

namespace http_server_core_impl {

// The whole body device.
class HttpResponseContentBodyReader : public HttpResponseBodyReader
{
    Q_OBJECT

public:
    using HttpResponseBodyReader::HttpResponseBodyReader;

    bool prepare(HttpRequestContext *context) override;
};

} // namespace http_server_core_impl
