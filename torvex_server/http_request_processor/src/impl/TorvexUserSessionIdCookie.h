#pragma once

#include <QByteArray>
#include <QString>

class HttpRequest;
class HttpResponse;

namespace http_request_processor_impl {

// The cookie that carries a Web API client's user session id, as lowercase hexadecimal text.
class TorvexUserSessionIdCookie
{
public:
    static const QString &name();

    TorvexUserSessionIdCookie() = default;
    explicit TorvexUserSessionIdCookie(const QByteArray &userSessionId);

    // Empty when the request has none, or one that is no hexadecimal text (logged by its length only).
    static TorvexUserSessionIdCookie getFrom(const HttpRequest *request);

    const QByteArray &userSessionId() const { return m_userSessionId; }
    // One more Set-Cookie: a browser-session cookie for the API's path only, never shown to scripts.
    void writeTo(HttpResponse *response) const;

private:
    QByteArray m_userSessionId;
};

} // namespace http_request_processor_impl
