/*
 * Mirrors preservable sessions into the snapshot engine in two ways: single writes and deletes
 * driven by pool signals, and a full replacement every minute. The full save is needed because a
 * new access time raises none of the signals connected here. On the first event loop turn the
 * stored snapshots are read and turned back into sessions through the pool, whose creation signal
 * saves each of them again.
 */
#include "sessions/UserSessionPreserver.h"

#include "Engine.h"
#include "UserEngine.h"
#include "UserSessionSnapshotEngine.h"
#include "green_timer/GreenTimer.h"
#include "services/ServerClock.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionExpirer.h"
#include "sessions/UserSessionPool.h"
#include "sessions/UserSessionUtil.h"

#include <QTimer>
#include <QtDebug>

UserSessionPreserver::UserSessionPreserver(UserSessionPool *userSessionPool, QObject *parent)
    : QObject(parent)
    , m_userSessionPool(userSessionPool)
    , m_saveTimer(new GreenTimer(this))
{
    connect(m_userSessionPool, &UserSessionPool::userSessionCreated, this,
            &UserSessionPreserver::saveUserSessionSnapshot);
    connect(m_userSessionPool, &UserSessionPool::userSessionClientDeviceTokenChanged, this,
            &UserSessionPreserver::saveUserSessionSnapshot);
    connect(m_userSessionPool, &UserSessionPool::userSessionVoIpDeviceTokenChanged, this,
            &UserSessionPreserver::saveUserSessionSnapshot);
    connect(m_userSessionPool, &UserSessionPool::userSessionPushNotificationEncryptionKeyChanged, this,
            &UserSessionPreserver::saveUserSessionSnapshot);
    connect(m_userSessionPool, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
            &UserSessionPreserver::deleteUserSessionSnapshot);
    connect(m_saveTimer, &GreenTimer::timeout, this, &UserSessionPreserver::saveAllUserSessionSnapshots);
    // The restore is due after 0 ms and the first full save after 60000 ms. That order matters: a
    // full save replaces the stored snapshots with the live sessions, so running first it would
    // lose those still waiting to be restored.
    m_saveTimer->setInterval(SaveIntervalInMillis);
    m_saveTimer->start();
    // After the whole server has been built and its listeners started.
    QTimer::singleShot(0, this, &UserSessionPreserver::restoreUserSessionsFromSnapshots);
}

bool UserSessionPreserver::isPreservable(const UserSession *session)
{
    const ClientType clientType = session->clientType();
    // The token condition applies to mobile kinds only. A mobile session created without a token
    // is first saved when its token signal arrives.
    return (clientType.isMobile() && !session->clientDeviceToken().isEmpty()) || clientType == ClientType::Web;
}

UserSessionSnapshot UserSessionPreserver::toUserSessionSnapshot(const UserSession *session)
{
    const UserSessionSnapshotProperties properties(
        session->clientType(), session->clientDeviceToken(), session->callPushNotificationDeviceToken(),
        session->pushNotificationEncryptionKey(), session->isClientSignedByProductionCertificate());
    // The access time comes from the expirer, which records it whether or not it has a timer.
    return UserSessionSnapshot(session->userSessionId(), session->userId(), properties,
                               session->expirer()->lastAccessTimeUtcInMillis());
}

bool UserSessionPreserver::isUserSessionSnapshotExpired(const UserSessionSnapshot &snapshot) const
{
    // The time-outs are those of the running server, so a changed start option also applies to
    // snapshots saved earlier.
    const qint64 timeout = userSessionTimeoutInMillis(snapshot.properties().clientType(), m_userSessionPool->timeouts());
    // NoTimeout is the marker -1, not a duration, and must stay out of the sum below.
    if (timeout == UserSessionTimeouts::NoTimeout) {
        qCritical("Timeout is not defined, consider the UserSessionSnapshot expired");
        return true;
    }
    // For a time-out of 1800 s and a last access at 1000000 ms the sum is 2800000: at that moment
    // the snapshot is still valid, one millisecond later it is expired.
    return snapshot.lastAccessedByClientUtcMillis() + timeout < ServerClock::utcMillis();
}

void UserSessionPreserver::saveUserSessionSnapshot(UserSession *session)
{
    // A session that no longer qualifies is merely skipped; the next full save leaves it out of
    // the stored set.
    if (isPreservable(session))
        m_userSessionPool->engine()->userSessionSnapshotEngine()->saveUserSessionSnapshot(
            toUserSessionSnapshot(session));
}

// Runs without the preservable check, since a session may have been stored while it still had its
// device token.
void UserSessionPreserver::deleteUserSessionSnapshot(UserSession *session)
{
    m_userSessionPool->engine()->userSessionSnapshotEngine()->deleteUserSessionSnapshotByUserSessionId(
        session->userSessionId());
}

void UserSessionPreserver::saveAllUserSessionSnapshots()
{
    const QList<UserSession *> sessions = m_userSessionPool->allUserSessions();
    QList<UserSessionSnapshot> snapshots;
    snapshots.reserve(sessions.size());
    for (const UserSession *const session : sessions) {
        if (isPreservable(session))
            snapshots.append(toUserSessionSnapshot(session));
    }
    // Passed on even when empty, so that snapshots of sessions no longer present are cleared too.
    m_userSessionPool->engine()->userSessionSnapshotEngine()->replaceAllUserSessionSnapshots(snapshots);
}

void UserSessionPreserver::restoreUserSessionsFromSnapshots()
{
    // The whole list is fetched before the loop because each session created below writes to the
    // same snapshot engine.
    const QList<UserSessionSnapshot> snapshots =
        m_userSessionPool->engine()->userSessionSnapshotEngine()->takeAllUserSessionSnapshots();
    int restoredCount = 0;
    for (const UserSessionSnapshot &snapshot : snapshots) {
        // Expiry is tested first, so users are looked up only for snapshots still in time.
        if (isUserSessionSnapshotExpired(snapshot) || !isUserAllowedToResume(snapshot.userId()))
            continue;
        const UserSessionSnapshotProperties &properties = snapshot.properties();
        // The stored access time is not handed over: the new session's expirer starts from the
        // current time, giving it the full time-out again.
        m_userSessionPool->createUserSession(snapshot.userId(), snapshot.userSessionId(), properties.clientType(),
                                             properties.clientDeviceToken(), properties.voIpDeviceToken(),
                                             properties.pushNotificationEncryptionKey(),
                                             properties.isClientSignedByProductionCertificate());
        ++restoredCount;
    }
    if (restoredCount > 0)
        qDebug().noquote() << restoredCount << "UserSession-s restored from UserSessionSnapshot-s.";
}

bool UserSessionPreserver::isUserAllowedToResume(qint64 userId) const
{
    // The user's status is read at restore time, so someone deactivated after the snapshot was
    // saved gets no session. If the check is impossible, the answer is no.
    UserEngine *const users = m_userSessionPool->engine()->userEngine();
    if (!users) {
        qCritical("No user engine: a preserved session cannot be checked and is not restored.");
        return false;
    }
    const User user = users->findUserByUserId(userId);
    return !user.isNull() && user.status() == UserStatus::Active;
}
