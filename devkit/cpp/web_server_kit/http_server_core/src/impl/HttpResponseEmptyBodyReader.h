/*
 * Takes the place of a body reader when a response has no open device, reporting itself finished
 * from the start.
 */
#pragma once

#include "HttpResponseBodyReader.h"

namespace http_server_core_impl {

class HttpResponseEmptyBodyReader : public HttpResponseBodyReader
{
    Q_OBJECT

public:
    using HttpResponseBodyReader::HttpResponseBodyReader;

    bool prepare(HttpRequestContext *context) override;
    // No device is ever set, so the inherited check would say false.
    bool hasSource() const override { return true; }
    qint64 writeChunk(QIODevice *, qint64) override { return 0; }
    bool atEnd() const override { return true; }
};

} // namespace http_server_core_impl
