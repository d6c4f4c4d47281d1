/*
 * Builds the JSON answers of the Web API and writes them to an HTTP response; the factories fix
 * the status for common errors.
 */
#include "impl/JsonResponse.h"

#include "HttpResponse.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace http_request_processor_impl {

JsonResponse::JsonResponse(HttpResponseStatusCode statusCode, const QString &errorText)
    : m_statusCode(statusCode)
    , m_errorText(errorText)
{
}

JsonResponse::JsonResponse(const QJsonObject &object)
    : m_object(object)
{
}

JsonResponse JsonResponse::badRequest(const QString &errorText)
{
    return JsonResponse(HttpResponseStatusCode(400), errorText);
}

JsonResponse JsonResponse::internalServerError(const QString &errorText)
{
    return JsonResponse(HttpResponseStatusCode(500), errorText);
}

JsonResponse JsonResponse::fromJsonParseError(const QJsonParseError &error)
{
    return badRequest(QStringLiteral("JSON Parse Error: ") + error.errorString());
}

QByteArray JsonResponse::toJson() const
{
    // Works on a copy, so the stored object stays as given. A member already named
    // "httpStatusCode" is replaced by the real status.
    QJsonObject object = m_object;
    object.insert(QStringLiteral("httpStatusCode"), m_statusCode.value());
    if (!m_errorText.isEmpty())
        object.insert(QStringLiteral("errorText"), m_errorText);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

void JsonResponse::writeTo(HttpResponse *response) const
{
    // Must come before the body, because sending the body makes the response ready.
    response->setStatusCode(m_statusCode);
    response->sendMessageBody(toJson());
}

} // namespace http_request_processor_impl
