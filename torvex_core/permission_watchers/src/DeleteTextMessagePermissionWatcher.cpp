/*
 * Looks up the message and hands it to the inherited textMessageEditPermission, which supplies
 * both the answer and its reason. An unknown message id is refused before that with the not-found
 * text.
 */
#include "DeleteTextMessagePermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "text_messages/TextMessage.h"

DeleteTextMessagePermissionWatcher::DeleteTextMessagePermissionWatcher(qint64 textMessageId, qint64 userId,
                                                                       Engine *engine, QObject *parent)
    : ArgumentPermissionWatcher(textMessageId, userId, engine, parent)
{
    recompute();
}

Permission DeleteTextMessagePermissionWatcher::determinePermission() const
{
    const TextMessage textMessage = findTextMessage(textMessageId());
    if (textMessage.isNull())
        return Permission::denied(textMessageNotFoundErrorText(textMessageId()));
    return textMessageEditPermission(textMessage);
}
