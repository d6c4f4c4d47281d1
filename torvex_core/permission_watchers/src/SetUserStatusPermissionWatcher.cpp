/*
 * Checks a status change in two layers once the requester has passed: the caller's list says which
 * current statuses the operation starts from, and the status itself says which ones may follow.
 * Each refusal about the target carries its reason, while a requester who is no active
 * administrator gets none.
 */
#include "SetUserStatusPermissionWatcher.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "UserEngine.h"

SetUserStatusPermissionWatcher::SetUserStatusPermissionWatcher(qint64 targetUserId,
                                                               const QList<UserStatus> &acceptedCurrentStatuses,
                                                               UserStatus newStatus, qint64 userId, Engine *engine,
                                                               QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_targetUserId(targetUserId)
    , m_acceptedCurrentStatuses(acceptedCurrentStatuses)
    , m_newStatus(newStatus)
{
    recompute();
}

PermissionWatcher *SetUserStatusPermissionWatcher::clone(QObject *parent) const
{
    return new SetUserStatusPermissionWatcher(m_targetUserId, m_acceptedCurrentStatuses, m_newStatus, userId(),
                                              engine(), parent);
}

Permission SetUserStatusPermissionWatcher::determinePermission() const
{
    if (!isActiveAdministrator())
        return Permission::denied();
    if (m_targetUserId == userId())
        return Permission::denied(QStringLiteral("You can't set user status for yourself."));
    const User target = engine()->userEngine()->findUserByUserId(m_targetUserId);
    if (target.isNull())
        return Permission::denied(userNotFoundErrorText(m_targetUserId));
    const UserStatus current = target.status();
    // With a list holding only Active, a target in DeletionInProgress stops here, even if its
    // status would allow the move to the new one. An empty list refuses every target.
    if (!m_acceptedCurrentStatuses.contains(current))
        return Permission::denied(QStringLiteral("Wrong current UserStatus: ") + current.name());
    // Being on the list is not enough: the step from the current to the new status must also be
    // one the status permits.
    if (!current.isTransitionAllowed(m_newStatus.value()))
        return Permission::denied(QStringLiteral("Wrong user status transition for user ") + target.displayName() +
                                  QStringLiteral(": from ") + current.name() + QStringLiteral(" to ") +
                                  m_newStatus.name());
    return Permission::granted();
}
