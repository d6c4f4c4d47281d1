/*
 * Makes the copy of an account that a given sender may receive. The constructor resolves the
 * sender's permission and keeps the result, and of() applies it to one user at a time, so a single
 * object can serve a whole list.
 */
#include "impl/handlers/user_search/OutgoingUsers.h"

#include "CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher.h"
#include "users/User.h"

namespace network_message_processor_impl {

// The watcher is a temporary and only its answer is kept, so a later change of the permission does
// not reach this object.
OutgoingUsers::OutgoingUsers(qint64 senderUserId, Engine *engine)
    : m_senderUserId(senderUserId)
    , m_canSeePersonalDetails(
          CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher(senderUserId, engine, nullptr)
              .permission()
              .isGranted())
{
}

User OutgoingUsers::of(const User &user) const
{
    // Returned early, so that a null user is not rebuilt field by field below.
    if (user.isNull())
        return user;
    UserProperties properties = user.properties();
    // Senders get their own details even without the permission.
    if (!m_canSeePersonalDetails && user.userId() != m_senderUserId) {
        // Rights and flags stay: clients decide with them what to offer.
        UserProperties hidden;
        hidden.setEmailAddress(QString());
        hidden.m_personalGlobalPermissions = properties.m_personalGlobalPermissions;
        hidden.m_isUserForcedToChangeItsPassword = properties.m_isUserForcedToChangeItsPassword;
        hidden.m_isUserFromDirectoryServer = properties.m_isUserFromDirectoryServer;
        properties = hidden;
    }
    return User(user.userId(), user.userName(), QString(), user.status(), user.isAdmin(), properties,
                user.createdUtcMillis(), user.lastModifiedUtcMillis());
}

} // namespace network_message_processor_impl
