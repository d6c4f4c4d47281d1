/*
 * Takes a request's target and headers apart, answers lookups by name and runs the exchange for a
 * held body. fieldsOf fills the Fields that the constructor then takes over. For a held body,
 * readHeldBody emits heldBodyWanted, and the reader answers with setHeldBody, which stores the
 * body and emits bodyRead.
 */
#include "HttpRequest.h"

#include <QIODevice>

namespace {

QString percentDecoded(const QString &text)
{
    // Escapes become bytes first and are then read as UTF-8, so "%C3%A9" gives one letter, not
    // two.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toLatin1()));
}

QList<HttpNameValuePair> queryItemsOf(const QString &target)
{
    const QStringList pieces = target.split(QLatin1Char('?'));
    QList<HttpNameValuePair> items;
    if (pieces.size() < 2)
        return items;
    QString query = pieces.at(1);
    // This must come before the decoding, or an escaped plus would turn into a blank: "a+b%2Bc"
    // becomes "a b+c".
    query.replace(QLatin1Char('+'), QLatin1Char(' '));
    for (const QString &piece : query.split(QLatin1Char('&'))) {
        const QStringList parts = piece.split(QLatin1Char('='));
        // "x=" gives an item with an empty value; "x" alone and "x=1=2" are left out.
        if (parts.size() == 2)
            items.append(HttpNameValuePair(percentDecoded(parts.at(0)), percentDecoded(parts.at(1))));
    }
    return items;
}

QList<HttpCookie> cookiesOf(const HttpHeaders &headers)
{
    QList<HttpCookie> cookies;
    for (const QString &piece : headers.cookie().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = piece.split(QLatin1Char('='));
        // Trimming removes the blank after ";" in "a=1; b=2". Unlike query items, cookies are not
        // percent-decoded.
        if (parts.size() == 2)
            cookies.append(HttpCookie(parts.at(0).trimmed(), parts.at(1).trimmed()));
    }
    return cookies;
}

} // namespace

HttpRequest::HttpRequest(QIODevice *socket, Fields fields, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_fields(std::move(fields))
{
}

HttpRequest *HttpRequest::withHeldBody(QIODevice *socket, Fields fields)
{
    // The new request has no parent, so it belongs to the caller until a context adopts it.
    auto *const request = new HttpRequest(socket, std::move(fields));
    request->m_bodyHeld = true;
    return request;
}

void HttpRequest::readHeldBody()
{
    // Nothing is emitted once the body is in. The flag stays up until setHeldBody, so asking twice
    // before that emits twice.
    if (m_bodyHeld)
        emit heldBodyWanted();
}

void HttpRequest::setHeldBody(QByteArray messageBody, QString formDataBoundary, QList<HttpFormDataPart> formDataParts)
{
    m_fields.messageBody = std::move(messageBody);
    m_fields.formDataBoundary = std::move(formDataBoundary);
    m_fields.formDataParts = std::move(formDataParts);
    // The fields and the flag change before the signal, so a slot on bodyRead already sees the
    // final body.
    m_bodyHeld = false;
    emit bodyRead();
}

HttpNameValuePair HttpRequest::queryItem(const QString &name) const
{
    for (const HttpNameValuePair &item : m_fields.queryItems) {
        if (item.name() == name)
            return item;
    }
    return HttpNameValuePair();
}

bool HttpRequest::hasQueryItem(const QString &name) const
{
    // An item with an empty value still counts, as only the default pair is null.
    return !queryItem(name).isNull();
}

HttpCookie HttpRequest::cookie(const QString &name) const
{
    for (const HttpCookie &cookie : m_fields.cookies) {
        if (cookie.name() == name)
            return cookie;
    }
    return HttpCookie();
}

HttpRequest::Fields HttpRequest::fieldsOf(HttpRequestMethod method, const QString &target,
                                          const HttpHeaders &headers, const QByteArray &messageBody)
{
    Fields fields;
    fields.method = method;
    // "/a/b?x=1" gives "/a/b"; a target without "?" is the path as a whole.
    fields.path = target.section(QLatin1Char('?'), 0, 0);
    fields.url = target;
    fields.headers = headers;
    fields.queryItems = queryItemsOf(target);
    fields.cookies = cookiesOf(headers);
    fields.messageBody = messageBody;
    // The form data boundary and parts are still empty here.
    return fields;
}
