#pragma once

#include "PushServiceSettings.h"
#include "impl/PushClock.h"
#include "impl/PushToken.h"

#include <QObject>
#include <QUrl>

class GreenTimer;
class PushNotificationEngine;

namespace push_notification_sender_impl {

class PushServiceChannel;
class PushServiceReply;

// Fetches the bearer tokens of both push services from the push-token service while push notifications are
// enabled, and renews them within the last ten minutes of their life. Without a service address it sends
// nothing and says so once, at construction: push delivery is then off.
class PushTokenManager : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kRenewalIntervalMillis = 60000;
    static constexpr qint64 kRenewalMarginSeconds = 600;

    PushTokenManager(PushNotificationEngine *engine, const PushServiceSettings &settings, PushClock::Function clock,
                     QObject *parent);

    // Enabled: the renewal timer runs and tokens are requested on the next turn of the event loop.
    // Disabled: the timer stops; the tokens are kept.
    void applyPushNotificationOptions();
    // Whether a push-token service is set, so that the push services can be sent to at all.
    bool hasService() const { return m_hasService; }
    void requestTokens();
    void onRenewalTimeout();

    // Empty while there is no token.
    QString apnsAccessToken() const { return m_apnsToken.accessToken(); }
    QString fcmAccessToken() const { return m_fcmToken.accessToken(); }

private:
    void onTokensReplyFinished(const PushServiceReply &reply);
    bool isRenewalDue(const PushToken &token, const QDateTime &now) const;

    PushNotificationEngine *m_engine;
    PushServiceChannel *m_channel;
    GreenTimer *m_renewalTimer;
    PushToken m_apnsToken;
    PushToken m_fcmToken;
    QUrl m_tokensUrl;
    bool m_hasService;
    PushClock::Function m_clock;
};

} // namespace push_notification_sender_impl
