/*
 * Reads a request's path by position: of "/api/v1/rooms/7/messages" the pieces are "rooms", "7"
 * and "messages", and idAt 1 is 7.
 */
#include "impl/WebApiPath.h"

#include "HttpRequest.h"

namespace http_request_processor_impl {

QStringList WebApiPath::pieces(const HttpRequest &request)
{
    return request.path().mid(QStringLiteral("/api/v1/").size()).split(QLatin1Char('/'));
}

qint64 WebApiPath::idAt(const HttpRequest &request, qsizetype index, bool *ok)
{
    // An index past the end gives an empty string, which fails to parse like any other non-number.
    const qint64 id = pieces(request).value(index).toLongLong(ok);
    return *ok ? id : -1;
}

} // namespace http_request_processor_impl
