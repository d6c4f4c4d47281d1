#pragma once

#include "HttpResponseBodyReader.h"

namespace http_server_core_impl {

// The body device from the requested first position to its end (206), or nothing when that position lies
// beyond it (416).
class HttpResponseRangeBodyReader : public HttpResponseBodyReader
{
    Q_OBJECT

public:
    using HttpResponseBodyReader::HttpResponseBodyReader;

    bool prepare(HttpRequestContext *context) override;
    qint64 writeChunk(QIODevice *device, qint64 maximum) override;

    // A 200 answer with an open body to a request with a Range header that names a first position, and an
    // If-Range, if any, that equals the answer's ETag and reads as a date.
    static bool isRangeRequest(HttpRequestContext *context);

private:
    bool m_unsatisfiable = false;
};

} // namespace http_server_core_impl
