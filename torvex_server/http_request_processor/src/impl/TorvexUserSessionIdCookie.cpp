/*
 * Converts a session id between raw bytes and the hexadecimal text of its cookie, reading from
 * requests and writing to responses. A missing cookie and an undecodable one both give an empty
 * id, so callers need to test only for emptiness.
 */
#include "impl/TorvexUserSessionIdCookie.h"

#include "HttpRequest.h"
#include "HttpResponse.h"
#include "prime/ByteArrayUtil.h"

#include <QtDebug>

namespace http_request_processor_impl {

const QString &TorvexUserSessionIdCookie::name()
{
    static const QString cookieName = QStringLiteral("TorvexUserSessionId");
    return cookieName;
}

TorvexUserSessionIdCookie::TorvexUserSessionIdCookie(const QByteArray &userSessionId)
    : m_userSessionId(userSessionId)
{
}

TorvexUserSessionIdCookie TorvexUserSessionIdCookie::getFrom(const HttpRequest *request)
{
    const HttpCookie cookie = request->cookie(name());
    if (cookie.isNull())
        return TorvexUserSessionIdCookie();
    QByteArray userSessionId;
    if (!ByteArrayUtil::tryFromHex(cookie.value().toUtf8(), &userSessionId)) {
        // A credential: its length only.
        qCritical() << "Cannot parse userSessionIdHex:" << cookie.value().size() << "characters";
        return TorvexUserSessionIdCookie();
    }
    return TorvexUserSessionIdCookie(userSessionId);
}

void TorvexUserSessionIdCookie::writeTo(HttpResponse *response) const
{
    HttpCookie cookie(name(), QString::fromLatin1(m_userSessionId.toHex()));
    cookie.setPath(QStringLiteral("/api/v1"));
    cookie.setSecure(true);
    cookie.setHttpOnly(true);
    // With Strict, browsers leave the cookie out of requests that other sites start; with Secure,
    // they send it over HTTPS only.
    cookie.setSameSite(QStringLiteral("Strict"));
    response->addCookie(cookie);
}

} // namespace http_request_processor_impl
