/*
 * Decides on changing an issue's properties, going from the broadest right to the narrowest.
 * Message, user and membership must exist first, each with its own denial text, and membership is
 * asked of administrators too.
 */
#include "SetIssuePropertyPermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "UpdateTextMessagePermissionWatcher.h"
#include "rooms/UserToRoomRelation.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"

SetIssuePropertyPermissionWatcher::SetIssuePropertyPermissionWatcher(qint64 textMessageId, qint64 userId,
                                                                     Engine *engine, QObject *parent)
    : ArgumentPermissionWatcher(textMessageId, userId, engine, parent)
{
    recompute();
}

Permission SetIssuePropertyPermissionWatcher::determinePermission() const
{
    const TextMessage textMessage = findTextMessage(textMessageId());
    if (textMessage.isNull())
        return Permission::denied(textMessageNotFoundErrorText(textMessageId()));
    if (findUser(userId()).isNull())
        return Permission::denied(userNotFoundErrorText(userId()));
    if (findRelation(userId(), textMessage.roomId()).isNull())
        return Permission::denied(userToRoomRelationNotFoundErrorText(userId(), textMessage.roomId()));
    // Asked before the type test, so whoever may update the message is granted whatever its type;
    // the issue rules below serve those who may not.
    if (nestedPermission<UpdateTextMessagePermissionWatcher>(textMessageId()).isGranted())
        return Permission::granted();
    if (textMessage.textMessageType() != TextMessageType::Issue)
        return Permission::denied(QStringLiteral("Issue expected"));
    if (textMessage.userId() == userId() || textMessage.properties().m_issueAssignees.contains(userId()))
        return Permission::granted();
    // Last resort for a member who is neither author nor assignee; a refusal here carries no
    // reason.
    return permissionOf(effectiveRoomPermissions(textMessage.roomId()).m_canChangePropertiesOfUnrelatedIssues);
}
