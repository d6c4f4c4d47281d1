/*
 * Settles the renewal of a token in three steps: administrator, own account, then the requester's
 * global permission.
 */
#include "CanRenewWebApiAccessTokenPermissionWatcher.h"

CanRenewWebApiAccessTokenPermissionWatcher::CanRenewWebApiAccessTokenPermissionWatcher(qint64 targetUserId,
                                                                                       qint64 userId, Engine *engine,
                                                                                       QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_targetUserId(targetUserId)
{
    recompute();
}

PermissionWatcher *CanRenewWebApiAccessTokenPermissionWatcher::clone(QObject *parent) const
{
    return new CanRenewWebApiAccessTokenPermissionWatcher(m_targetUserId, userId(), engine(), parent);
}

Permission CanRenewWebApiAccessTokenPermissionWatcher::determinePermission() const
{
    if (isActiveAdministrator())
        return Permission::granted();
    // User 4 asking for user 5 stops here, whatever his own permissions say.
    if (m_targetUserId != userId())
        return Permission::denied();
    // The m_canRenewWebApiAccessToken value alone decides for a user's own token.
    return permissionOf(effectiveGlobalPermissions().m_canRenewWebApiAccessToken);
}
