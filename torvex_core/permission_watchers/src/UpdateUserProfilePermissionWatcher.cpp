/*
 * Looks at the target before the requester: a missing account or one being deleted is refused with
 * a reason, and only then does it count whether the requester is the owner or an active
 * administrator.
 */
#include "UpdateUserProfilePermissionWatcher.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "UserEngine.h"

UpdateUserProfilePermissionWatcher::UpdateUserProfilePermissionWatcher(qint64 targetUserId, qint64 userId,
                                                                       Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_targetUserId(targetUserId)
{
    recompute();
}

PermissionWatcher *UpdateUserProfilePermissionWatcher::clone(QObject *parent) const
{
    return new UpdateUserProfilePermissionWatcher(m_targetUserId, userId(), engine(), parent);
}

Permission UpdateUserProfilePermissionWatcher::determinePermission() const
{
    const User target = engine()->userEngine()->findUserByUserId(m_targetUserId);
    if (target.isNull())
        return Permission::denied(userNotFoundErrorText(m_targetUserId));
    // Stands before the grant below, so that neither the owner nor an administrator gets past it.
    if (target.status() == UserStatus::DeletionInProgress)
        return Permission::denied(QStringLiteral("User deletion is in progress."));
    // For one's own profile the matching id is enough; an active administrator role is needed only
    // for someone else's.
    if (m_targetUserId == userId() || isActiveAdministrator())
        return Permission::granted();
    return Permission::denied();
}
