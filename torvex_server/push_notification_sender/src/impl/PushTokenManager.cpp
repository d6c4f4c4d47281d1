/*
 * Keeps the bearer tokens for both push services in memory and renews them from a web service. The
 * engine's options start or stop the renewal timer; each tick compares both expiry times with the
 * clock and, if either is near its end, one request fetches both tokens. A failed reply leaves the
 * stored tokens as they are, so the next tick that finds one due tries again.
 */
#include "impl/PushTokenManager.h"

#include "PushNotificationEngine.h"
#include "green_timer/GreenTimer.h"
#include "impl/PushServiceChannel.h"
#include "impl/PushTokensReply.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <QTimer>
#include <QUrlQuery>
#include <QtDebug>

namespace push_notification_sender_impl {

namespace {

void logServiceMissing(const QString &address)
{
    const QString missing = address.isEmpty()
        ? QStringLiteral("no push-token service address is set")
        : QStringLiteral("the push-token service address \"") + address + QStringLiteral("\" names no host");
    qInfo().noquote() << QStringLiteral("Push notifications are off: ") + missing
            + QStringLiteral(". Set TORVEX_PUSH_TOKEN_URL to the service's origin (https://host:port) and restart "
                             "the server to turn them on.");
}

} // namespace

PushTokenManager::PushTokenManager(PushNotificationEngine *engine, const PushServiceSettings &settings,
                                   PushClock::Function clock, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_channel(new PushServiceChannel(settings, PushServiceChannel::SslErrorLogging::Silent, this))
    , m_renewalTimer(new GreenTimer(this))
    , m_tokensUrl(settings.m_pushTokenUrl + QStringLiteral("/pushtoken/api/v1/push_tokens"))
    , m_hasService(settings.hasPushTokenService())
    , m_clock(clock)
{
    if (!m_hasService)
        logServiceMissing(settings.m_pushTokenUrl);
    connect(m_renewalTimer, &GreenTimer::timeout, this, &PushTokenManager::onRenewalTimeout);
    connect(m_engine, &PushNotificationEngine::pushNotificationOptionsChanged, this,
            &PushTokenManager::applyPushNotificationOptions);
    // The signal reports only later changes, so the options already in force are applied once
    // here.
    applyPushNotificationOptions();
}

void PushTokenManager::applyPushNotificationOptions()
{
    // Without a service the timer is never started, so no tick can lead to a request.
    if (!m_hasService)
        return;
    if (m_engine->pushNotificationOptions().isPushNotificationsEnabled()) {
        // A change signal while enabled restarts the interval and asks for new tokens, even if the
        // present ones are far from expiry.
        m_renewalTimer->startWithInterval(kRenewalIntervalMillis);
        // Deferred to the event loop, so the constructor returns before a request goes out; with
        // this as context, the call is dropped if the manager is gone by then.
        QTimer::singleShot(0, this, &PushTokenManager::requestTokens);
    } else {
        m_renewalTimer->stop();
        qDebug() << "Push notifications disabled.";
    }
}

void PushTokenManager::onRenewalTimeout()
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock(), QTimeZone::utc());
    if (isRenewalDue(m_apnsToken, now) || isRenewalDue(m_fcmToken, now))
        requestTokens();
}

bool PushTokenManager::isRenewalDue(const PushToken &token, const QDateTime &now) const
{
    // A token with 600 seconds left is not yet due, one with 599 is; with a check each minute that
    // leaves about ten tries before it expires.
    return token.isNull() || token.secondsToExpiry(now) < kRenewalMarginSeconds;
}

void PushTokenManager::requestTokens()
{
    // A copy, so the version query never ends up in m_tokensUrl, which also serves the log text.
    QUrl url = m_tokensUrl;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("torvex-version"), QCoreApplication::applicationVersion());
    url.setQuery(query);
    m_channel->get(m_channel->createRequest(url),
                   [this](const PushServiceReply &reply) { onTokensReplyFinished(reply); });
}

void PushTokenManager::onTokensReplyFinished(const PushServiceReply &reply)
{
    if (!reply.isSuccess()) {
        // The query is never logged.
        const QString url = m_tokensUrl.toString(QUrl::RemoveQuery);
        QString text = QStringLiteral("Can't access the pushtoken API at: \"") + url.section(QLatin1Char('?'), 0, 0)
            + QStringLiteral("\". Likely you need to open this address in the firewall.")
            + QStringLiteral(" Push notifications for mobile clients will not work until this issue is resolved.");
        if (const QString status = reply.statusText(); !status.isEmpty())
            text += QLatin1Char(' ') + status;
        qWarning().noquote() << text;
        return;
    }
    const PushTokensReply tokens = PushTokensReply::fromJson(reply.m_body);
    // Both are replaced together: a token that the reply lacks becomes null here, and the next
    // tick counts it as due.
    m_apnsToken = tokens.m_apnsToken;
    m_fcmToken = tokens.m_fcmToken;
    qDebug() << "Push tokens received successfully. Push notifications will work on Android and iOS devices.";
}

} // namespace push_notification_sender_impl
