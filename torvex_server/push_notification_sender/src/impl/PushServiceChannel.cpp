/*
 * Sends GET and POST requests through one network access manager and turns each finished reply
 * into a PushServiceReply for the caller's handler. A request starts in createRequest(), which
 * sets its limits; get() or post() then passes the reply to watch(), which connects the size
 * limit, optional certificate logging and the handler. The handler runs from the reply's finished
 * signal, for failures as well as successes.
 */
#include "impl/PushServiceChannel.h"

#include "CaCertificateLoader.h"
#include "SslErrorText.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <memory>

namespace push_notification_sender_impl {

// The time-out is held between 1 and the largest int, because Qt takes 0 milliseconds as no
// time-out at all.
PushServiceChannel::PushServiceChannel(const PushServiceSettings &settings, SslErrorLogging sslErrorLogging,
                                       QObject *parent)
    : QObject(parent)
    , m_networkAccessManager(new QNetworkAccessManager(this))
    , m_sslConfiguration(QSslConfiguration::defaultConfiguration())
    , m_requestTimeoutMillis(int(std::clamp<qint64>(settings.m_requestTimeoutMillis, 1, std::numeric_limits<int>::max())))
    , m_sslErrorLogging(sslErrorLogging)
{
    m_networkAccessManager->setAutoDeleteReplies(true);
    if (!settings.m_caCertificatesFile.isEmpty())
        m_sslConfiguration.addCaCertificates(
            CaCertificateLoader::createCaCertificatesFromBundleFile(settings.m_caCertificatesFile));
}

QNetworkRequest PushServiceChannel::createRequest(const QUrl &url) const
{
    QNetworkRequest request(url);
    request.setSslConfiguration(m_sslConfiguration);
    // Bounds connecting and the TLS handshake as well as the transfer.
    request.setTransferTimeout(m_requestTimeoutMillis);
    // A redirect arrives as its own 3xx status, which isSuccess() rejects.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

void PushServiceChannel::get(const QNetworkRequest &request, Handler handler)
{
    watch(m_networkAccessManager->get(request), std::move(handler));
}

void PushServiceChannel::post(const QNetworkRequest &request, const QByteArray &body, Handler handler)
{
    watch(m_networkAccessManager->post(request, body), std::move(handler));
}

void PushServiceChannel::watch(QNetworkReply *reply, Handler handler)
{
    // Shared by two lambdas, so that the finished handler learns why the reply was aborted.
    auto isBodyTooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, isBodyTooLarge](qint64 received, qint64 total) {
        // A total of -1 means an unknown length and passes; a body of exactly 65536 bytes is
        // allowed and 65537 is not.
        if (!*isBodyTooLarge && (received > kMaxReplyBodySize || total > kMaxReplyBodySize)) {
            *isBodyTooLarge = true;
            // abort() emits finished before it returns, so the flag has to be set first.
            reply->abort();
        }
    });
    if (m_sslErrorLogging == SslErrorLogging::Critical) {
        connect(reply, &QNetworkReply::sslErrors, reply,
                [](const QList<QSslError> &errors) { qCritical().noquote() << sslErrorsToString(errors); });
    }
    connect(reply, &QNetworkReply::finished, this, [reply, isBodyTooLarge, handler = std::move(handler)] {
        handler(outcomeOf(reply, *isBodyTooLarge));
    });
}

PushServiceReply PushServiceChannel::outcomeOf(QNetworkReply *reply, bool isBodyTooLarge)
{
    PushServiceReply outcome;
    outcome.m_networkError = reply->error();
    // Without an HTTP answer the attribute is missing and the status becomes 0.
    outcome.m_httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (isBodyTooLarge) {
        outcome.m_isBodyTooLarge = true;
        outcome.m_errorText = QStringLiteral("Reply body larger than %1 bytes").arg(kMaxReplyBodySize);
        return outcome;
    }
    if (outcome.m_networkError != QNetworkReply::NoError)
        outcome.m_errorText = reply->errorString();
    if (reply->isOpen())
        outcome.m_body = reply->readAll();
    return outcome;
}

} // namespace push_notification_sender_impl
