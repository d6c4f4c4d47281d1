#pragma once

#include "HttpResponseStatusCode.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

class HttpResponse;
class QJsonParseError;

namespace http_request_processor_impl {

// One answer of the Web API: a status, the members of a JSON object and an error text. Written, it always
// names its own status in "httpStatusCode".
class JsonResponse
{
public:
    JsonResponse() = default;
    JsonResponse(HttpResponseStatusCode statusCode, const QString &errorText);
    explicit JsonResponse(const QJsonObject &object);

    static JsonResponse badRequest(const QString &errorText);
    static JsonResponse internalServerError(const QString &errorText);
    static JsonResponse fromJsonParseError(const QJsonParseError &error);

    HttpResponseStatusCode statusCode() const { return m_statusCode; }
    const QJsonObject &object() const { return m_object; }
    const QString &errorText() const { return m_errorText; }
    bool isOk() const { return m_statusCode.value() == 200; }

    // The indented document of the object with "httpStatusCode", and "errorText" when there is one.
    QByteArray toJson() const;
    // Sets the status, sends the document as the body and so makes the response ready.
    void writeTo(HttpResponse *response) const;

private:
    HttpResponseStatusCode m_statusCode;
    QJsonObject m_object;
    QString m_errorText;
};

} // namespace http_request_processor_impl

Q_DECLARE_METATYPE(http_request_processor_impl::JsonResponse)
