#pragma once

#include <QStringList>

class HttpRequest;

namespace http_request_processor_impl {

// The pieces of a Web API path after "/api/v1/", split at every "/" with empty pieces kept.
class WebApiPath
{
public:
    static QStringList pieces(const HttpRequest &request);
    // The piece at the index read as a decimal id; -1 with *ok false when it is none.
    static qint64 idAt(const HttpRequest &request, qsizetype index, bool *ok);
};

} // namespace http_request_processor_impl
