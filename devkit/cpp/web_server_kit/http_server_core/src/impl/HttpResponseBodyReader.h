#pragma once

#include "HttpResponseSourceReader.h"

class HttpRequestContext;

namespace http_server_core_impl {

// The body of a response: it sets the headers that describe the body (and, for ranges, the status) before the
// head is built, then writes the body in windows of at most one step.
class HttpResponseBodyReader : public HttpResponseSourceReader
{
    Q_OBJECT

public:
    using HttpResponseSourceReader::HttpResponseSourceReader;

    virtual bool prepare(HttpRequestContext *context) = 0;
    virtual bool hasSource() const { return hasOpenSource(); }

    // The reader for the context's response, prepared, as a child of parent; null when none can be prepared.
    // Whatever length, range or coding headers a handler set are replaced.
    static HttpResponseBodyReader *create(HttpRequestContext *context, QObject *parent);

protected:
    qint64 windowLast(qint64 position, qint64 maximum) const override
    {
        return maximum > 0 ? position + maximum - 1 : position;
    }
};

} // namespace http_server_core_impl
