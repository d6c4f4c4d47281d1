/*
 * Listens to the engine's events and acts on one case only: a server property change that turns
 * the basic permission to change one's password into Denied. It then walks through all users and
 * writes back those that carry the forced-change mark, with the mark removed.
 */
#include "sessions/CanUsersChangePasswordChangeWatcher.h"

#include "Engine.h"
#include "UserEngine.h"
#include "events/ServerPropertyChangedEngineEvent.h"
#include "permissions/GlobalPermissions.h"
#include "services/ServerClock.h"

#include <QtDebug>

CanUsersChangePasswordChangeWatcher::CanUsersChangePasswordChangeWatcher(Engine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    connect(m_engine, &Engine::engineEvent, this, &CanUsersChangePasswordChangeWatcher::onEngineEvent);
}

void CanUsersChangePasswordChangeWatcher::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::ServerPropertyChangedEngineEvent)
        return;
    const auto &changed = static_cast<const ServerPropertyChangedEngineEvent &>(event);
    const PermissionState now = changed.serverProperty().toBasicGlobalPermissions().m_canChangePassword;
    const PermissionState before = changed.oldServerProperty().toBasicGlobalPermissions().m_canChangePassword;
    // Passes only the step into Denied. A change of some other server property leaves both states
    // equal and ends here, so the users are not walked through for it.
    if (now == before || now != PermissionState::Denied)
        return;
    UserEngine *const users = m_engine->userEngine();
    if (!users) {
        qCritical("No user engine: the forced password change marks stay.");
        return;
    }
    for (const User &user : users->selectAllUsers()) {
        if (!user.properties().m_isUserForcedToChangeItsPassword)
            continue;
        UserProperties properties = user.properties();
        // Changed on a copy, so that the user's other properties are written back as they were.
        properties.m_isUserForcedToChangeItsPassword = false;
        // The stored verifier goes back as it is.
        users->updateUser(User(user.userId(), user.userName(), user.passwordHash(), user.status(), user.isAdmin(),
                               properties, user.createdUtcMillis(), ServerClock::utcMillis()));
    }
}
