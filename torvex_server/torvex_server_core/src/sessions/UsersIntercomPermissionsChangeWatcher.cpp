/*
 * Re-filters the stored intercom summaries of the sessions that an engine event can affect. A
 * created or updated user-to-room relation concerns only the sessions of that user. A server
 * property change concerns all sessions, but only when a basic intercom permission really differs.
 * In both cases restrict passes the summary through the pool and hands the result back to the
 * session.
 */
#include "sessions/UsersIntercomPermissionsChangeWatcher.h"

#include "Engine.h"
#include "events/ServerPropertyChangedEngineEvent.h"
#include "events/UserToRoomRelationCreatedEngineEvent.h"
#include "events/UserToRoomRelationUpdatedEngineEvent.h"
#include "permissions/RoomPermissions.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"

namespace {

// Looks at the five intercom flags alone, so a change to some other room permission does not count
// as a difference.
bool intercomPermissionsEqual(const RoomPermissions &a, const RoomPermissions &b)
{
    return a.m_canUseIntercom == b.m_canUseIntercom && a.m_canIntercomListen == b.m_canIntercomListen &&
           a.m_canIntercomTalk == b.m_canIntercomTalk && a.m_canIntercomWatchVideo == b.m_canIntercomWatchVideo &&
           a.m_canIntercomStreamVideo == b.m_canIntercomStreamVideo;
}

} // namespace

UsersIntercomPermissionsChangeWatcher::UsersIntercomPermissionsChangeWatcher(UserSessionPool *userSessionPool,
                                                                             QObject *parent)
    : QObject(parent)
    , m_userSessionPool(userSessionPool)
{
    // The engine is taken from the pool once, here, so the pool must already have it when the
    // watcher is built.
    connect(m_userSessionPool->engine(), &Engine::engineEvent, this,
            &UsersIntercomPermissionsChangeWatcher::onEngineEvent);
}

void UsersIntercomPermissionsChangeWatcher::onEngineEvent(const EngineEvent &event)
{
    // The type value is what justifies the static_cast in each case, so a case must cast to the
    // class that carries that type.
    switch (event.type().value()) {
    case EngineEventType::UserToRoomRelationCreatedEngineEvent: {
        const qint64 userId = static_cast<const UserToRoomRelationCreatedEngineEvent &>(event).userId();
        for (UserSession *const session : m_userSessionPool->userSessionsByUserId(userId))
            restrict(session);
        break;
    }
    case EngineEventType::UserToRoomRelationUpdatedEngineEvent: {
        const qint64 userId = static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event).userId();
        for (UserSession *const session : m_userSessionPool->userSessionsByUserId(userId))
            restrict(session);
        break;
    }
    case EngineEventType::ServerPropertyChangedEngineEvent: {
        const auto &changed = static_cast<const ServerPropertyChangedEngineEvent &>(event);
        const ServerProperty &now = changed.serverProperty();
        const ServerProperty &before = changed.oldServerProperty();
        // Both kinds of room must be unchanged to skip the work. If only the talk flag of private
        // rooms flips, the first comparison holds, the second fails, and all sessions are gone
        // through.
        if (intercomPermissionsEqual(now.toBasicPublicRoomPermissions(), before.toBasicPublicRoomPermissions()) &&
            intercomPermissionsEqual(now.toBasicPrivateRoomPermissions(), before.toBasicPrivateRoomPermissions()))
            break;
        for (UserSession *const session : m_userSessionPool->allUserSessions())
            restrict(session);
        break;
    }
    default:
        break;
    }
}

void UsersIntercomPermissionsChangeWatcher::restrict(UserSession *session)
{
    // The setter emits only when the summary really changed.
    session->setUserIntercomSummary(m_userSessionPool->intercomPermissionsOfUser(session->userIntercomSummary()));
}
