/*
 * Prepares a response body for sending in full: the device becomes the source, its length goes
 * into the headers and it is rewound.
 */
#include "HttpResponseContentBodyReader.h"

#include "HttpRequestContext.h"
#include "HttpResponse.h"

#include <QIODevice>

namespace http_server_core_impl {

bool HttpResponseContentBodyReader::prepare(HttpRequestContext *context)
{
    HttpResponse *const response = context->response();
    QIODevice *const body = response->messageBody();
    if (!body || !body->isOpen())
        return false;
    setSource(body);
    response->headers().setHeader(QStringLiteral("Content-Length"), QString::number(body->size()));
    if (response->headers().contentType() == QLatin1String("application/octet-stream"))
        response->headers().setHeader(QStringLiteral("Accept-Ranges"), QStringLiteral("bytes"));
    // A handler that has just filled the device leaves it at its end. A failed seek makes create()
    // return null.
    return body->seek(0);
}

} // namespace http_server_core_impl
