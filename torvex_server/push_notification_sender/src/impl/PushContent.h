#pragma once

#include "IncomingCallPushNotification.h"
#include "NudgePushNotification.h"
#include "PushPayloadText.h"
#include "TextMessagePushNotification.h"

#include <QJsonObject>

namespace push_notification_sender_impl {

// The content objects both push clients encrypt for devices with a key, and the plain call members they
// send to devices without one.
class PushContent
{
public:
    // "title", "body", "sound", "userId", "roomId", "serverId".
    template<typename Notification>
    static QJsonObject message(const Notification &notification, const QString &sound)
    {
        return {
            {QStringLiteral("title"), notification.m_title},
            {QStringLiteral("body"), notification.m_body},
            {QStringLiteral("sound"), sound},
            {QStringLiteral("userId"), PushPayloadText::fromId(notification.m_userId)},
            {QStringLiteral("roomId"), PushPayloadText::fromId(notification.m_roomId)},
            {QStringLiteral("serverId"), PushPayloadText::fromServerId(notification.m_serverId)},
        };
    }

    // "serverId", "callId", "callerUserId", "calleeUserId", "roomId".
    static QJsonObject call(const IncomingCallPushNotification &notification);
    // The same values under "callkit." names, with "callkit.messageType" and, when there is one, the
    // caller's name.
    static QJsonObject callKit(const IncomingCallPushNotification &notification);
};

} // namespace push_notification_sender_impl
