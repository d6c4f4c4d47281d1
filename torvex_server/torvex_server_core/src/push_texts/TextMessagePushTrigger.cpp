/*
 * Turns one created message into queued pushes, one for each eligible session of its room. The
 * global option is read first, then each session is tested by its token, its user and the mute
 * setting of that user's relation to the room. The costly texts are made at most once per message
 * and copied for each device.
 */
#include "push_texts/TextMessagePushTrigger.h"

#include "PushNotificationSender.h"
#include "push_texts/PushNotificationTexts.h"
#include "push_texts/PushTextEngine.h"
#include "push_texts/RoomSessionsLookup.h"
#include "services/UserSessionView.h"
#include "text_messages/TextMessage.h"

#include <QDebug>

#include <optional>

TextMessagePushTrigger::TextMessagePushTrigger(const PushTextEngine &engine, const RoomSessionsLookup &sessions,
                                               PushNotificationSender &sender)
    : m_engine(engine)
    , m_sessions(sessions)
    , m_sender(sender)
{
}

void TextMessagePushTrigger::pushCreatedTextMessage(const TextMessage &textMessage) const
{
    if (!m_engine.pushNotificationOptions().isPushNotificationsEnabled())
        return;

    // Built at the first eligible session, so a room without one converts nothing.
    std::optional<TextMessagePushNotification> pushTemplate;
    for (const UserSessionView &session : m_sessions.userSessionsByRoomIds({textMessage.roomId()})) {
        if (!isEligibleForTextMessagePushNotification(session, textMessage))
            continue;
        if (!pushTemplate)
            pushTemplate = PushNotificationTexts::textMessagePushTemplate(m_engine, textMessage);
        // Dereferencing is valid because the line above has filled the template by now.
        m_sender.enqueue(PushNotificationTexts::addressedTo(
            *pushTemplate, session.clientType(), session.clientDeviceToken(), session.userId(),
            session.isClientSignedByProductionCertificate(), session.pushNotificationEncryptionKey()));
    }
}

bool TextMessagePushTrigger::isEligibleForTextMessagePushNotification(const UserSessionView &session,
                                                                      const TextMessage &textMessage) const
{
    // The two cheap tests come first, so the relation is looked up only for sessions that could
    // get a push.
    if (session.clientDeviceToken().isEmpty())
        return false;
    // This compares users, not sessions, so the author's other devices stay silent too.
    if (session.userId() == textMessage.userId())
        return false;
    const UserToRoomRelation relation =
        m_engine.findUserToRoomRelationByUserIdAndRoomId(session.userId(), textMessage.roomId());
    // The session was found through the room, so a missing relation is unexpected: it is logged,
    // and only this session is skipped.
    if (relation.isNull()) {
        qCritical().noquote() << QStringLiteral("UserToRoomRelation not found by userId=")
                                     + QString::number(session.userId()) + QStringLiteral(" and roomId=")
                                     + QString::number(textMessage.roomId());
        return false;
    }
    return !relation.properties().m_isNotificationsMuted;
}
