/*
 * Chooses the reader for a response's body and has it prepare, so that the headers describe the
 * body before the head is built. An absent or closed body device gets the empty reader, an
 * admissible range request the range reader, and the rest the whole body.
 */
#include "HttpResponseBodyReader.h"

#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpResponseContentBodyReader.h"
#include "HttpResponseEmptyBodyReader.h"
#include "HttpResponseRangeBodyReader.h"

#include <QIODevice>

namespace http_server_core_impl {

HttpResponseBodyReader *HttpResponseBodyReader::create(HttpRequestContext *context, QObject *parent)
{
    HttpHeaders &headers = context->response()->headers();
    // These go first because each prepare() sets only the headers that hold for its own kind of
    // body.
    for (const char *name : {"Content-Length", "Accept-Ranges", "Transfer-Encoding", "Content-Range"})
        headers.removeHeader(QString::fromLatin1(name));
    const QIODevice *const body = context->response()->messageBody();
    HttpResponseBodyReader *reader = nullptr;
    if (!body || !body->isOpen())
        reader = new HttpResponseEmptyBodyReader(parent);
    else if (HttpResponseRangeBodyReader::isRangeRequest(context))
        reader = new HttpResponseRangeBodyReader(parent);
    else
        reader = new HttpResponseContentBodyReader(parent);
    if (reader->prepare(context))
        return reader;
    reader->deleteLater();
    return nullptr;
}

} // namespace http_server_core_impl
