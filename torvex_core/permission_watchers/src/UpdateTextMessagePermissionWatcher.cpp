/*
 * Decides on an edit in two stages: a wanted new type must first pass the rules for creating a
 * message of that type, then the edit itself must be permitted. The first refusal ends the
 * decision and is returned with its own reason.
 */
#include "UpdateTextMessagePermissionWatcher.h"

#include "CreateTextMessagePermissionWatcher.h"
#include "EngineErrorTexts.h"
#include "text_messages/TextMessage.h"

// Delegates with an empty optional, so the decision is made once, in the other constructor's body.
UpdateTextMessagePermissionWatcher::UpdateTextMessagePermissionWatcher(qint64 textMessageId, qint64 userId,
                                                                       Engine *engine, QObject *parent)
    : UpdateTextMessagePermissionWatcher(textMessageId, std::nullopt, userId, engine, parent)
{
}

UpdateTextMessagePermissionWatcher::UpdateTextMessagePermissionWatcher(
    qint64 textMessageId, std::optional<TextMessageType> newTextMessageType, qint64 userId, Engine *engine,
    QObject *parent)
    : ArgumentPermissionWatcher(textMessageId, newTextMessageType, userId, engine, parent)
{
    recompute();
}

Permission UpdateTextMessagePermissionWatcher::determinePermission() const
{
    const TextMessage textMessage = findTextMessage(textMessageId());
    if (textMessage.isNull())
        return Permission::denied(textMessageNotFoundErrorText(textMessageId()));
    // Tests whether a type was given, not which one; without it only the edit rule applies.
    if (newTextMessageType()) {
        if (*newTextMessageType() == textMessage.textMessageType())
            return Permission::denied(QStringLiteral("Text message is already has the same text message type"));
        // Asks about the message's own room and discussion, so that an edit cannot produce a type
        // the requester could not create there.
        if (const Permission typed = CreateTextMessagePermissionWatcher::textMessageTypePermission(
                *newTextMessageType(), textMessage.roomId(), textMessage.isInDiscussion(), userId(), engine());
            !typed.isGranted())
            return typed;
    }
    return textMessageEditPermission(textMessage);
}
