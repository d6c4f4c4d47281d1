#pragma once

#include "HttpCookie.h"
#include "HttpHeaders.h"
#include "HttpResponseStatusCode.h"

#include <QObject>
#include <QPointer>

#include <QIODevice>

// The answer to one request: status, headers and an optional body device. The application fills it and declares
// it ready once (setMessageBody with a device, or sendMessageBody); the connection then writes it.
class HttpResponse : public QObject
{
    Q_OBJECT

public:
    explicit HttpResponse(QObject *parent = nullptr);

    HttpResponseStatusCode statusCode() const { return m_statusCode; }
    void setStatusCode(HttpResponseStatusCode statusCode) { m_statusCode = statusCode; }
    HttpHeaders &headers() { return m_headers; }
    const HttpHeaders &headers() const { return m_headers; }
    void setContentType(const QString &contentType);
    // Earlier Set-Cookie headers stay.
    void addCookie(const HttpCookie &cookie);

    // Takes an open device as the body (a child of the response from then on) and declares the response ready;
    // a closed device leaves no body, still ready. No device: nothing happens. Once the response is ready its
    // body is being written: the body setters then leave it as it is.
    void setMessageBody(QIODevice *device);
    // Sets the bytes as body without declaring the response ready.
    void setMessageBody(const QByteArray &bytes);
    void sendMessageBody(const QByteArray &bytes);
    QIODevice *messageBody() const { return m_messageBody.data(); }
    bool isReady() const { return m_isReady; }

    // "HTTP/1.1 <code> <phrase>", without line end.
    QByteArray statusLine() const;

signals:
    void responseReady();

private:
    bool refuseChangeOfReadyBody() const;
    void releaseMessageBody();
    void declareReady();

    HttpResponseStatusCode m_statusCode;
    HttpHeaders m_headers;
    QPointer<QIODevice> m_messageBody;
    bool m_isReady = false;
};
