/*
 * Decides on a change of the administrator role by a chain of refusals that ends in a grant. The
 * requester is judged before the target is looked up, so someone who is no active administrator
 * gets a bare denial that tells nothing about the target.
 */
#include "SetUserAdminRolePermissionWatcher.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "UserEngine.h"

SetUserAdminRolePermissionWatcher::SetUserAdminRolePermissionWatcher(qint64 targetUserId, bool isAdmin,
                                                                     qint64 userId, Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_targetUserId(targetUserId)
    , m_isAdmin(isAdmin)
{
    recompute();
}

PermissionWatcher *SetUserAdminRolePermissionWatcher::clone(QObject *parent) const
{
    // The copy gets the same arguments and decides anew in its own constructor instead of taking
    // over this watcher's result.
    return new SetUserAdminRolePermissionWatcher(m_targetUserId, m_isAdmin, userId(), engine(), parent);
}

Permission SetUserAdminRolePermissionWatcher::determinePermission() const
{
    if (!isActiveAdministrator())
        return Permission::denied();
    if (m_targetUserId == userId())
        return Permission::denied(QStringLiteral("You can't enable or disable the admin role for yourself."));
    const User target = engine()->userEngine()->findUserByUserId(m_targetUserId);
    if (target.isNull())
        return Permission::denied(userNotFoundErrorText(m_targetUserId));
    // Compares with the wanted role: taking the role from a user who does not have it is refused
    // as no change.
    if (target.isAdmin() == m_isAdmin)
        return Permission::denied(QStringLiteral("The user already is ") +
                                  (m_isAdmin ? QString() : QStringLiteral("not")) + QStringLiteral(" admin"));
    return Permission::granted();
}
