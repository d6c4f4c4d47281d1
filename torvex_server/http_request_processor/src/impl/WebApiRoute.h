#pragma once

#include "HttpRequestMethod.h"

#include <QRegularExpression>
#include <QString>

class HttpRequest;

namespace http_request_processor_impl {

// One route of the Web API: a method and a pattern of the path after "/api/v1/".
class WebApiRoute
{
public:
    static constexpr QStringView PathPrefix = u"/api/v1/";

    WebApiRoute(HttpRequestMethod method, const QString &pattern);

    HttpRequestMethod method() const { return m_method; }
    const QRegularExpression &pattern() const { return m_pattern; }

    bool matches(const HttpRequest &request) const;
    // The path after the prefix when method and path match; a null string otherwise.
    QString routePath(HttpRequestMethod method, const QString &path) const;

private:
    HttpRequestMethod m_method;
    QRegularExpression m_pattern;
};

} // namespace http_request_processor_impl
