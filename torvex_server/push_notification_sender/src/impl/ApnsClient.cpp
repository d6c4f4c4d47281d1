/*
 * Turns a push record into an APNs request. Each send overload picks the push type and topic,
 * builds the JSON with the matching payload overload and passes them to sendRequest, which checks
 * the device token, posts through the channel and logs a failed reply. The readable alert text is
 * fixed; for a device with a key, the message content goes along in an encrypted member. The
 * bearer token is asked of the token manager for each request, not kept here.
 */
#include "impl/ApnsClient.h"

#include "impl/PushContent.h"
#include "impl/PushServiceChannel.h"
#include "impl/PushTokenManager.h"
#include "misc/RandomValues.h"

#include <QHttp2Configuration>
#include <QJsonDocument>
#include <QUrl>
#include <QUuid>
#include <QtDebug>

namespace push_notification_sender_impl {

namespace {

// The push type and the topic go together: "voip" is sent with the topic ending in ".voip",
// "alert" with the plain one. APNs rejects a mismatched pair.
const QString kApnsAlertPushType = QStringLiteral("alert");
const QString kApnsVoipPushType = QStringLiteral("voip");

// A version 4 UUID from the secure generator.
QString newApnsId()
{
    QByteArray bytes = randomBytes(16);
    // The high four bits of byte 6 hold the version and the high two bits of byte 8 the variant;
    // the rest stays random. For example, 0xab in byte 6 becomes 0x4b, and 0xff in byte 8 becomes
    // 0xbf.
    bytes[6] = char((bytes[6] & 0x0f) | 0x40);
    bytes[8] = char((bytes[8] & 0x3f) | 0x80);
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces);
}

QJsonObject apnsAlert(const QString &body, const QString &sound, const QString &category)
{
    // The value 1 for mutable-content lets an extension of the app rewrite the alert before iOS
    // shows it, so the fixed body can give way to the decrypted text.
    return {
        {QStringLiteral("alert"), QJsonObject{{QStringLiteral("title"), QStringLiteral("Torvex")},
                                              {QStringLiteral("body"), body}}},
        {QStringLiteral("sound"), sound},
        {QStringLiteral("mutable-content"), 1},
        {QStringLiteral("category"), category},
    };
}

// Shared by text messages and nudges. The encrypted member stands beside "aps", not inside it,
// because APNs keeps that dictionary for its own keys.
template<typename Notification>
QJsonObject apnsMessagePayload(const Notification &notification, QJsonObject aps, const QString &sound)
{
    QJsonObject payload{{QStringLiteral("aps"), aps}};
    // Without a key the member is left out, not sent in readable form, so the device gets just the
    // fixed alert.
    if (!notification.m_pushNotificationEncryptionKey.isEmpty())
        payload.insert(QStringLiteral("torvex.message"),
                       encryptPushPayload(PushContent::message(notification, sound),
                                          notification.m_pushNotificationEncryptionKey));
    return payload;
}

} // namespace

// The token manager is kept as a plain pointer and must outlive this client's sends. A topic of
// "com.example.app" gives the call topic "com.example.app.voip".
ApnsClient::ApnsClient(PushTokenManager *pushTokenManager, const PushServiceSettings &settings, QObject *parent)
    : QObject(parent)
    , m_channel(new PushServiceChannel(settings, PushServiceChannel::SslErrorLogging::Critical, this))
    , m_pushTokenManager(pushTokenManager)
    , m_productionUrl(settings.m_apnsProductionUrl)
    , m_sandboxUrl(settings.m_apnsSandboxUrl)
    , m_topic(settings.m_apnsTopic)
    , m_voipTopic(settings.m_apnsTopic + QStringLiteral(".voip"))
{
}

void ApnsClient::send(const TextMessagePushNotification &notification)
{
    qDebug() << "Sending push notification for iOS device...";
    sendRequest(kApnsAlertPushType, m_topic, notification.m_deviceToken, payload(notification),
                notification.m_isClientSignedByProductionCertificate);
}

void ApnsClient::send(const NudgePushNotification &notification)
{
    qDebug() << "Sending nudge push notification for iOS device...";
    sendRequest(kApnsAlertPushType, m_topic, notification.m_deviceToken, payload(notification),
                notification.m_isClientSignedByProductionCertificate);
}

void ApnsClient::send(const IncomingCallPushNotification &notification)
{
    sendRequest(kApnsVoipPushType, m_voipTopic, notification.m_deviceToken, payload(notification),
                notification.m_isClientSignedByProductionCertificate);
}

QJsonObject ApnsClient::payload(const TextMessagePushNotification &notification)
{
    QJsonObject aps = apnsAlert(QStringLiteral("You have a new message"), QStringLiteral("default"),
                                QStringLiteral("message"));
    // Inserted even when it is 0, since that value clears the number on the app's icon.
    aps.insert(QStringLiteral("badge"), notification.m_badge);
    return apnsMessagePayload(notification, aps, QStringLiteral("default"));
}

QJsonObject ApnsClient::payload(const NudgePushNotification &notification)
{
    // Used both in the readable alert and in the encrypted content, so that the two name the same
    // sound.
    const QString sound = QStringLiteral("nudge.wav");
    return apnsMessagePayload(notification,
                              apnsAlert(QStringLiteral("Someone is calling you"), sound, QStringLiteral("nudge")),
                              sound);
}

QJsonObject ApnsClient::payload(const IncomingCallPushNotification &notification)
{
    // A device without a key gets the readable "callkit." members at the top level, the caller's
    // name among them if there is one. Neither form has an "aps" dictionary, as a VoIP push is
    // handed to the app and not shown as an alert.
    if (notification.m_pushNotificationEncryptionKey.isEmpty())
        return PushContent::callKit(notification);
    // The caller's name stays out of the encrypted form.
    return {{QStringLiteral("torvex.call"),
             encryptPushPayload(PushContent::call(notification), notification.m_pushNotificationEncryptionKey)}};
}

bool ApnsClient::isValidDeviceToken(const QString &deviceToken)
{
    // The empty case needs its own test because all_of is true for an empty range. A token of 200
    // characters still passes, one of 201 does not.
    if (deviceToken.isEmpty() || deviceToken.size() > kMaxDeviceTokenLength)
        return false;
    // Written as explicit ranges because QChar's own digit test also accepts digits of other
    // scripts. "00fcA9" passes, "12/34" fails at the slash.
    return std::all_of(deviceToken.cbegin(), deviceToken.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

QNetworkRequest ApnsClient::createRequest(const QString &pushType, const QString &topic, const QString &deviceToken,
                                          bool isProduction) const
{
    // A device token belongs to one APNs environment, so the wrong origin would have a good token
    // refused.
    const QString origin = isProduction ? m_productionUrl : m_sandboxUrl;
    QNetworkRequest request =
        m_channel->createRequest(QUrl(origin + QStringLiteral("/3/device/") + deviceToken, QUrl::TolerantMode));
    // APNs accepts provider requests over HTTP/2 alone.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, true);
    request.setHttp2Configuration(QHttp2Configuration());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("authorization", "bearer " + m_pushTokenManager->apnsAccessToken().toUtf8());
    request.setRawHeader("apns-id", newApnsId().toLatin1());
    request.setRawHeader("apns-push-type", pushType.toLatin1());
    // With an expiration of 0 APNs does not store the push for a device it cannot reach; priority
    // 10 asks for immediate delivery.
    request.setRawHeader("apns-expiration", "0");
    request.setRawHeader("apns-priority", "10");
    request.setRawHeader("apns-topic", topic.toUtf8());
    return request;
}

void ApnsClient::sendRequest(const QString &pushType, const QString &topic, const QString &deviceToken,
                             const QJsonObject &payload, bool isProduction)
{
    // The token ends the URL: anything but hex digits could move the request, bearer token and all, elsewhere.
    if (!isValidDeviceToken(deviceToken)) {
        qWarning().noquote() << "Unable to send push notification to iOS device. Invalid device token of"
                             << deviceToken.size() << "characters.";
        return;
    }
    // Captured by value so that the callback needs nothing from this call's stack. It does not
    // touch the client either, as logFailure is static. Both texts are handed to redacted before
    // the reply reaches the log.
    const QStringList secrets{deviceToken, m_pushTokenManager->apnsAccessToken()};
    m_channel->post(createRequest(pushType, topic, deviceToken, isProduction),
                    QJsonDocument(payload).toJson(QJsonDocument::Indented),
                    [secrets](const PushServiceReply &reply) { logFailure(reply.redacted(secrets)); });
}

void ApnsClient::logFailure(const PushServiceReply &reply)
{
    if (reply.isSuccess())
        return;
    // QDebug writes its text when it is destroyed, so keeping it in a variable lets the status
    // below join the same log entry.
    QDebug line = qWarning().noquote();
    line << "Unable to send push notification to iOS device. " << reply.m_errorText << " ( "
         << reply.networkErrorName() << " )" << "\n"
         << reply.m_body;
    if (const QString status = reply.statusText(); !status.isEmpty())
        line << status;
}

} // namespace push_notification_sender_impl
