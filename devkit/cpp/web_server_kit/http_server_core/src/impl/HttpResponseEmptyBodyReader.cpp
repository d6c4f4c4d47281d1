/*
 * Announces a missing body with a length of 0, so that the peer waits for no body bytes.
 */
#include "HttpResponseEmptyBodyReader.h"

#include "HttpRequestContext.h"
#include "HttpResponse.h"

namespace http_server_core_impl {

bool HttpResponseEmptyBodyReader::prepare(HttpRequestContext *context)
{
    context->response()->headers().setHeader(QStringLiteral("Content-Length"), QStringLiteral("0"));
    return true;
}

} // namespace http_server_core_impl
