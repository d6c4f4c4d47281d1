/*
 * Combines two rights for a new message: one for its type, then one for sending into the chosen
 * thread. The type right comes from the issue or meeting watcher through
 * textMessageTypePermission, a static helper that can be asked without a watcher of this class.
 * The shorter constructor fills in the Regular type and delegates, so the result is computed once.
 */
#include "CreateTextMessagePermissionWatcher.h"

#include "CreateIssuesPermissionWatcher.h"
#include "CreateMeetingsPermissionWatcher.h"

CreateTextMessagePermissionWatcher::CreateTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion,
                                                                       qint64 userId, Engine *engine,
                                                                       QObject *parent)
    : CreateTextMessagePermissionWatcher(roomId, isInDiscussion, TextMessageType::Regular, userId, engine, parent)
{
}

CreateTextMessagePermissionWatcher::CreateTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion,
                                                                       TextMessageType textMessageType,
                                                                       qint64 userId, Engine *engine,
                                                                       QObject *parent)
    : ArgumentPermissionWatcher(roomId, isInDiscussion, textMessageType, userId, engine, parent)
{
    recompute();
}

Permission CreateTextMessagePermissionWatcher::determinePermission() const
{
    // The type's refusal is returned with its own reason and ends the decision. If the issue
    // watcher refuses an Issue for a discussion, for example, canSendTextMessages is not asked.
    if (const Permission typed =
            textMessageTypePermission(textMessageType(), roomId(), isInDiscussion(), userId(), engine());
        !typed.isGranted())
        return typed;
    return permissionOf(effectiveRoomPermissions(roomId()).canSendTextMessages(isInDiscussion()));
}

Permission CreateTextMessagePermissionWatcher::textMessageTypePermission(TextMessageType textMessageType,
                                                                         qint64 roomId, bool isInDiscussion,
                                                                         qint64 userId, Engine *engine)
{
    // The watcher is a temporary without a parent, built for one answer and destroyed at the end
    // of the statement.
    if (textMessageType == TextMessageType::Issue)
        return CreateIssuesPermissionWatcher(roomId, isInDiscussion, userId, engine, nullptr).permission();
    if (textMessageType == TextMessageType::Meeting)
        return CreateMeetingsPermissionWatcher(roomId, isInDiscussion, userId, engine, nullptr).permission();
    return Permission::granted();
}
