#pragma once

#include "PushServiceSettings.h"
#include "impl/PushServiceReply.h"

#include <QNetworkRequest>
#include <QObject>
#include <QSslConfiguration>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

namespace push_notification_sender_impl {

// The HTTP mechanics shared by the push clients and the token manager: one network access manager that
// deletes its replies, requests with the time-out, no redirects and the extra CA certificates, reply bodies
// of at most kMaxReplyBodySize bytes, and the outcome of each request handed to its handler.
class PushServiceChannel : public QObject
{
public:
    enum class SslErrorLogging { Silent, Critical };
    using Handler = std::function<void(const PushServiceReply &)>;

    static constexpr qint64 kMaxReplyBodySize = 65536;

    PushServiceChannel(const PushServiceSettings &settings, SslErrorLogging sslErrorLogging, QObject *parent);

    // TLS verification stays on: nothing ignores certificate errors.
    QNetworkRequest createRequest(const QUrl &url) const;

    void get(const QNetworkRequest &request, Handler handler);
    void post(const QNetworkRequest &request, const QByteArray &body, Handler handler);

private:
    void watch(QNetworkReply *reply, Handler handler);
    static PushServiceReply outcomeOf(QNetworkReply *reply, bool isBodyTooLarge);

    QNetworkAccessManager *m_networkAccessManager;
    QSslConfiguration m_sslConfiguration;
    int m_requestTimeoutMillis;
    SslErrorLogging m_sslErrorLogging;
};

} // namespace push_notification_sender_impl
