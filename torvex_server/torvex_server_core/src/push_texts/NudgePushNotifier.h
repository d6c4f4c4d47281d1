#pragma once

#include <QList>
#include <QtGlobal>

class PushNotificationSender;
class PushTextEngine;
class RoomSessionsLookup;
class UserSessionView;

// Sends a nudge's pushes to the devices of the recipients a client named, among the room's members.
class NudgePushNotifier
{
public:
    // None of these is owned; all outlive the notifier.
    NudgePushNotifier(const PushTextEngine &engine, const RoomSessionsLookup &sessions,
                      PushNotificationSender &sender);

    // Every session of the room with a device token whose user is among the recipients, in the pool's order.
    void sendNudgePushNotifications(qint64 roomId, qint64 nudgingUserId, const QList<qint64> &recipientUserIds);
    void sendNudgePushNotification(qint64 roomId, qint64 nudgingUserId, const UserSessionView &session);

private:
    const PushTextEngine &m_engine;
    const RoomSessionsLookup &m_sessions;
    PushNotificationSender &m_sender;
};
