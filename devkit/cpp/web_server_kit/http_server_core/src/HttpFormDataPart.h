#pragma once

#include "HttpHeaders.h"
#include "HttpNameValuePair.h"

#include <QIODevice>
#include <QList>
#include <QSharedPointer>

// One part of a multipart/form-data body. Its bytes are in a temporary file, removed from disk with the last
// copy of the part's body pointer.
class HttpFormDataPart
{
public:
    const HttpHeaders &headers() const { return m_headers; }
    void setHeaders(const HttpHeaders &headers) { m_headers = headers; }
    // The name=value pieces of the part's Content-Disposition, unquoted, in their order.
    const QList<HttpNameValuePair> &dispositionParameters() const { return m_dispositionParameters; }
    void setDispositionParameters(const QList<HttpNameValuePair> &parameters) { m_dispositionParameters = parameters; }
    const QSharedPointer<QIODevice> &body() const { return m_body; }
    // Positions the body at its start.
    void setBody(const QSharedPointer<QIODevice> &body);
    // The part holds at least one byte.
    bool hasBody() const { return m_body && m_body->size() > 0; }

    // The parameters of a Content-Disposition value: pieces between ";" that are exactly one name and one value.
    static QList<HttpNameValuePair> dispositionParametersOf(const QString &contentDisposition);

private:
    HttpHeaders m_headers;
    QList<HttpNameValuePair> m_dispositionParameters;
    QSharedPointer<QIODevice> m_body;
};
