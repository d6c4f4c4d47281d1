/*
 * Matches a method and a path against one route; matches() keeps only the null test of
 * routePath(), so a null and an empty result must stay distinct.
 */
#include "impl/WebApiRoute.h"

#include "HttpRequest.h"

namespace http_request_processor_impl {

WebApiRoute::WebApiRoute(HttpRequestMethod method, const QString &pattern)
    : m_method(method)
    , m_pattern(pattern)
{
}

bool WebApiRoute::matches(const HttpRequest &request) const
{
    return !routePath(request.method(), request.path()).isNull();
}

QString WebApiRoute::routePath(HttpRequestMethod method, const QString &path) const
{
    if (!path.startsWith(PathPrefix))
        return QString();
    QString rest = path.sliced(PathPrefix.size());
    // The pattern is searched for anywhere in the rest, so it needs its own anchors to cover the
    // whole of it.
    if (!m_pattern.match(rest).hasMatch() || method != m_method)
        return QString();
    // A match on nothing is still a match.
    if (rest.isNull())
        rest = QStringLiteral("");
    return rest;
}

} // namespace http_request_processor_impl
