/*
 * Attaches a part's body and splits a Content-Disposition value into its parameters.
 */
#include "HttpFormDataPart.h"

void HttpFormDataPart::setBody(const QSharedPointer<QIODevice> &body)
{
    m_body = body;
    // A null body is accepted and leaves the part without one.
    if (m_body)
        m_body->seek(0);
}

QList<HttpNameValuePair> HttpFormDataPart::dispositionParametersOf(const QString &contentDisposition)
{
    QList<HttpNameValuePair> parameters;
    for (const QString &piece : contentDisposition.split(QLatin1Char(';'))) {
        // In form-data; name="a" the first piece has no "=" and is dropped, leaving name with the
        // value a.
        const QStringList nameAndValue = piece.split(QLatin1Char('='));
        if (nameAndValue.size() != 2)
            continue;
        QString value = nameAndValue.at(1).trimmed();
        value.remove(QLatin1Char('"'));
        parameters.append(HttpNameValuePair(nameAndValue.at(0).trimmed(), value));
    }
    return parameters;
}
