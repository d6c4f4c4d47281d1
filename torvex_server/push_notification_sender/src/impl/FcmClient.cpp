/*
 * Turns a push record into an FCM message object and posts it to the project's send address. Text
 * messages and nudges take one of two shapes: without a key a notification that Android displays
 * itself, with fixed texts, and with a key a data message holding one encrypted member. Incoming
 * calls are data messages in both cases. All three send overloads meet in sendRequest, which adds
 * the outer wrapper and logs a failed reply.
 */
#include "impl/FcmClient.h"

#include "impl/PushContent.h"
#include "impl/PushServiceChannel.h"
#include "impl/PushTokenManager.h"

#include <QJsonDocument>
#include <QtDebug>

namespace push_notification_sender_impl {

namespace {

QJsonObject fcmHighPriority()
{
    return {{QStringLiteral("priority"), QStringLiteral("high")}};
}

// The notification sits inside the "android" object, next to the priority, because the channel id
// is an Android setting.
QJsonObject fcmPlainMessage(const QString &deviceToken, const QString &body, const QString &sound,
                            const QString &channel)
{
    const QJsonObject notification{
        {QStringLiteral("title"), QStringLiteral("Torvex")},
        {QStringLiteral("body"), body},
        {QStringLiteral("sound"), sound},
        {QStringLiteral("channel_id"), channel},
    };
    QJsonObject android = fcmHighPriority();
    android.insert(QStringLiteral("notification"), notification);
    return {{QStringLiteral("token"), deviceToken}, {QStringLiteral("android"), android}};
}

// There is no notification part, so Android shows nothing by itself; the app receives the data and
// has to act on it. High priority lets it arrive while the device is dozing.
QJsonObject fcmDataMessage(const QString &deviceToken, const QJsonObject &data)
{
    return {
        {QStringLiteral("token"), deviceToken},
        {QStringLiteral("data"), data},
        {QStringLiteral("android"), fcmHighPriority()},
    };
}

// The body passed in is used just for a device without a key; the encrypted form takes its content
// from the record.
template<typename Notification>
QJsonObject fcmMessage(const Notification &notification, const QString &body, const QString &sound,
                       const QString &channel)
{
    if (notification.m_pushNotificationEncryptionKey.isEmpty())
        return fcmPlainMessage(notification.m_deviceToken, body, sound, channel);
    QJsonObject content = PushContent::message(notification, sound);
    // A data message has no notification object to name the channel, so the channel travels with
    // the encrypted content.
    content.insert(QStringLiteral("channel_id"), channel);
    return fcmDataMessage(notification.m_deviceToken,
                          {{QStringLiteral("torvex.message"),
                            encryptPushPayload(content, notification.m_pushNotificationEncryptionKey)}});
}

} // namespace

FcmClient::FcmClient(PushTokenManager *pushTokenManager, const PushServiceSettings &settings, QObject *parent)
    : QObject(parent)
    , m_channel(new PushServiceChannel(settings, PushServiceChannel::SslErrorLogging::Critical, this))
    , m_pushTokenManager(pushTokenManager)
    , m_sendUrl(settings.m_fcmUrl + QStringLiteral("/v1/projects/") + settings.m_fcmProjectId
                + QStringLiteral("/messages:send"))
{
}

void FcmClient::send(const TextMessagePushNotification &notification)
{
    sendRequest(message(notification));
}

void FcmClient::send(const NudgePushNotification &notification)
{
    sendRequest(message(notification));
}

void FcmClient::send(const IncomingCallPushNotification &notification)
{
    sendRequest(message(notification));
}

QJsonObject FcmClient::message(const TextMessagePushNotification &notification)
{
    // The first "default" is the sound, the second the notification channel.
    return fcmMessage(notification, QStringLiteral("You have a new message"), QStringLiteral("default"),
                      QStringLiteral("default"));
}

QJsonObject FcmClient::message(const NudgePushNotification &notification)
{
    return fcmMessage(notification, QStringLiteral("Someone is calling you"), QStringLiteral("nudge.wav"),
                      QStringLiteral("nudge"));
}

QJsonObject FcmClient::message(const IncomingCallPushNotification &notification)
{
    // The readable members go straight into "data", which FCM limits to string values; callKit
    // writes its values as text.
    if (notification.m_pushNotificationEncryptionKey.isEmpty())
        return fcmDataMessage(notification.m_deviceToken, PushContent::callKit(notification));
    QJsonObject content = PushContent::call(notification);
    // Here the name goes inside the encrypted content, unlike in the APNs payload. An empty name
    // adds no member.
    if (!notification.m_callerUserName.isEmpty())
        content.insert(QStringLiteral("callerUserName"), notification.m_callerUserName);
    return fcmDataMessage(notification.m_deviceToken,
                          {{QStringLiteral("torvex.call"),
                            encryptPushPayload(content, notification.m_pushNotificationEncryptionKey)}});
}

QNetworkRequest FcmClient::createRequest() const
{
    QNetworkRequest request = m_channel->createRequest(m_sendUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; UTF-8"));
    // Asked for on each request, so a token renewed by the manager is used from the next send on.
    request.setRawHeader("Authorization", "Bearer " + m_pushTokenManager->fcmAccessToken().toUtf8());
    return request;
}

void FcmClient::sendRequest(const QJsonObject &message)
{
    const QJsonObject request{{QStringLiteral("message"), message}};
    // The device token is read back from the message, since this method gets no record. As in the
    // APNs client, the callback holds its own copy of both texts.
    const QStringList secrets{message.value(QStringLiteral("token")).toString(), m_pushTokenManager->fcmAccessToken()};
    m_channel->post(createRequest(), QJsonDocument(request).toJson(QJsonDocument::Indented),
                    [secrets](const PushServiceReply &reply) { logFailure(reply.redacted(secrets)); });
}

void FcmClient::logFailure(const PushServiceReply &reply)
{
    if (reply.isSuccess())
        return;
    // Held in a variable so that the status text joins the same entry, which is written when the
    // object goes out of scope.
    QDebug line = qWarning().noquote();
    line << "Cannot send push notification to Android device:" << reply.m_errorText << ";" << reply.m_body;
    if (const QString status = reply.statusText(); !status.isEmpty())
        line << status;
}

} // namespace push_notification_sender_impl
