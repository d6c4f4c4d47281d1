#pragma once

class PushNotificationSender;
class PushTextEngine;
class RoomSessionsLookup;
class TextMessage;
class UserSessionView;

// The last step of handling a new text message: queues a push for every device of the room's members that
// should hear of it. Runs on the main thread inside the engine's event emission.
class TextMessagePushTrigger
{
public:
    // None of these is owned; all outlive the trigger.
    TextMessagePushTrigger(const PushTextEngine &engine, const RoomSessionsLookup &sessions,
                           PushNotificationSender &sender);

    // Nothing is examined while push notifications are off. Title, body and server id are built once.
    void pushCreatedTextMessage(const TextMessage &textMessage) const;

    // A device token, another user than the author, and a relation to the room that is not muted.
    bool isEligibleForTextMessagePushNotification(const UserSessionView &session,
                                                  const TextMessage &textMessage) const;

private:
    const PushTextEngine &m_engine;
    const RoomSessionsLookup &m_sessions;
    PushNotificationSender &m_sender;
};
