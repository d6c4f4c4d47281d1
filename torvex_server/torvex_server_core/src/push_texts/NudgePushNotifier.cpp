/*
 * Sends a nudge to devices by walking the sessions of the nudged room and keeping those whose user
 * the client named. Starting from the room's sessions means that a named user outside the room is
 * never reached.
 */
#include "push_texts/NudgePushNotifier.h"

#include "PushNotificationSender.h"
#include "push_texts/PushNotificationTexts.h"
#include "push_texts/PushTextEngine.h"
#include "push_texts/RoomSessionsLookup.h"
#include "services/UserSessionView.h"

#include <QSet>

NudgePushNotifier::NudgePushNotifier(const PushTextEngine &engine, const RoomSessionsLookup &sessions,
                                     PushNotificationSender &sender)
    : m_engine(engine)
    , m_sessions(sessions)
    , m_sender(sender)
{
}

void NudgePushNotifier::sendNudgePushNotifications(qint64 roomId, qint64 nudgingUserId,
                                                   const QList<qint64> &recipientUserIds)
{
    // The list comes from a client and may be long: one set keeps the cost linear.
    const QSet<qint64> recipients(recipientUserIds.cbegin(), recipientUserIds.cend());
    for (const UserSessionView &session : m_sessions.userSessionsByRoomIds({roomId})) {
        // Filtering is per session, so a recipient with two sessions that have tokens gets two
        // pushes.
        if (session.clientDeviceToken().isEmpty() || !recipients.contains(session.userId()))
            continue;
        sendNudgePushNotification(roomId, nudgingUserId, session);
    }
}

void NudgePushNotifier::sendNudgePushNotification(qint64 roomId, qint64 nudgingUserId,
                                                  const UserSessionView &session)
{
    // The user id handed over is the nudging user's, while token, client type and encryption key
    // come from the receiving session.
    m_sender.send(PushNotificationTexts::pushNotificationOfNudge(
        session.clientType(), m_engine, session.clientDeviceToken(), m_engine.serverId(), nudgingUserId, roomId,
        session.isClientSignedByProductionCertificate(), session.pushNotificationEncryptionKey()));
}
