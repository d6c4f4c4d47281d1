#pragma once

#include "HttpCookie.h"
#include "HttpFormDataPart.h"
#include "HttpHeaders.h"
#include "HttpNameValuePair.h"
#include "HttpRequestMethod.h"

#include <QObject>
#include <QPointer>

#include <QIODevice>

// One parsed request. Made without parent by the connection's reader; its request context becomes its parent.
class HttpRequest : public QObject
{
    Q_OBJECT

public:
    struct Fields
    {
        HttpRequestMethod method = HttpRequestMethod::Get;
        QString path;
        QString url;
        HttpHeaders headers;
        QList<HttpNameValuePair> queryItems;
        QList<HttpCookie> cookies;
        QByteArray messageBody;
        QString formDataBoundary;
        // Empty unless the body was multipart/form-data.
        QList<HttpFormDataPart> formDataParts;
    };

    HttpRequest(QIODevice *socket, Fields fields, QObject *parent = nullptr);
    // A request whose body is held, announced at the end of its head.
    static HttpRequest *withHeldBody(QIODevice *socket, Fields fields);

    // The connection's socket; null once the connection has gone, which may happen while the request is held.
    QIODevice *socket() const { return m_socket.data(); }
    HttpRequestMethod method() const { return m_fields.method; }
    // The target up to its first "?", not percent-decoded.
    const QString &path() const { return m_fields.path; }
    // The whole target as sent.
    const QString &url() const { return m_fields.url; }
    const HttpHeaders &headers() const { return m_fields.headers; }
    const QList<HttpNameValuePair> &queryItems() const { return m_fields.queryItems; }
    const QList<HttpCookie> &cookies() const { return m_fields.cookies; }
    const QByteArray &messageBody() const { return m_fields.messageBody; }
    const QString &formDataBoundary() const { return m_fields.formDataBoundary; }
    const QList<HttpFormDataPart> &formDataParts() const { return m_fields.formDataParts; }

    // The body still waits unread on the connection: the server announced the request at the end of its head,
    // and reads the body only once readHeldBody asks for it. A request answered with its body held ends its
    // connection, since the body's bytes are never taken.
    bool isBodyHeld() const { return m_bodyHeld; }
    // Has the held body read; bodyRead follows once it is in, unless the connection ends first.
    void readHeldBody();
    // Taken by the connection's reader when the held body is in.
    void setHeldBody(QByteArray messageBody, QString formDataBoundary, QList<HttpFormDataPart> formDataParts);

    // The first item of exactly that name; the null pair when there is none.
    HttpNameValuePair queryItem(const QString &name) const;
    bool hasQueryItem(const QString &name) const;
    // The first cookie of exactly that name; the null cookie when there is none.
    HttpCookie cookie(const QString &name) const;

    // The request of a target and headers: path, query items and cookies taken apart.
    static Fields fieldsOf(HttpRequestMethod method, const QString &target, const HttpHeaders &headers,
                           const QByteArray &messageBody);

signals:
    // readHeldBody asked for the held body: the connection's reader takes it from here.
    void heldBodyWanted();
    // The held body is in; the request's form data parts and body are final.
    void bodyRead();

private:
    QPointer<QIODevice> m_socket;
    Fields m_fields;
    bool m_bodyHeld = false;
};
