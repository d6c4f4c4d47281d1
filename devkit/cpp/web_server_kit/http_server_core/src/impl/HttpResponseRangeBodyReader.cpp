/*
 * Answers a range request with part of the body. isRangeRequest() decides whether the range
 * applies, and prepare() then turns the 200 into a 206 with the source moved to the first
 * position, or into a 416 without a body. The status and headers must be settled here, before the
 * head is built.
 */
#include "HttpResponseRangeBodyReader.h"

#include "HttpByteRange.h"
#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"

#include <QIODevice>

namespace http_server_core_impl {

bool HttpResponseRangeBodyReader::isRangeRequest(HttpRequestContext *context)
{
    const HttpResponse *const response = context->response();
    const QIODevice *const body = response->messageBody();
    const HttpHeaders &requestHeaders = context->request()->headers();
    // An answer with another status, such as a 404, keeps its whole body.
    if (!body || !body->isOpen() || response->statusCode().value() != 200
        || !requestHeaders.hasHeader(QStringLiteral("Range")))
        return false;
    const QString ifRange = QStringLiteral("If-Range");
    if (requestHeaders.hasHeader(ifRange)) {
        const QString etag = QStringLiteral("ETag");
        const QString value = requestHeaders.header(ifRange);
        if (!response->headers().hasHeader(etag)
            || !QDateTime::fromString(value, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss t")).isValid()
            || value != response->headers().header(etag))
            return false;
    }
    return !HttpByteRange::fromHeaders(requestHeaders).isNull();
}

bool HttpResponseRangeBodyReader::prepare(HttpRequestContext *context)
{
    if (!isRangeRequest(context))
        return false;
    const HttpByteRange range = HttpByteRange::fromHeaders(context->request()->headers());
    HttpResponse *const response = context->response();
    QIODevice *const body = response->messageBody();
    setSource(body);
    const qint64 size = body->size();
    // Positions count from 0: with 100 bytes, a first of 99 still yields the last byte, and a
    // first of 100 is unsatisfiable.
    if (range.first() >= size) {
        response->setStatusCode(HttpResponseStatusCode(416));
        response->headers().setHeader(QStringLiteral("Content-Length"), QStringLiteral("0"));
        // A closed source makes the inherited atEnd() true, so the writer sees no body part left
        // to send.
        body->close();
        m_unsatisfiable = true;
        return true;
    }
    response->setStatusCode(HttpResponseStatusCode(206));
    range.applyTo(&response->headers(), size);
    // Each window starts where the source then stands, so this seek alone decides where the body
    // begins.
    return body->seek(range.first());
}

qint64 HttpResponseRangeBodyReader::writeChunk(QIODevice *device, qint64 maximum)
{
    // The base class would report the closed source as a failure, -1, and the connection would be
    // given up instead of finishing the 416.
    return m_unsatisfiable ? 0 : HttpResponseBodyReader::writeChunk(device, maximum);
}

} // namespace http_server_core_impl
