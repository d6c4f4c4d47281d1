/*
 * A session enters the three hashes only through createUserSession, which files it, connects its
 * signals and then announces it. It leaves when its own signal of approaching destruction arrives;
 * that is passed on first and the entries are removed afterwards. The hashes hold plain pointers,
 * while ownership lies in the QObject parent link, so both paths must keep all three in step.
 * Closing connections come in from the connection pool and are matched to their session by its id.
 */
#include "sessions/UserSessionPool.h"

#include "Engine.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "UserToRoomRelationEngine.h"
#include "sets/FlatSet.h"
#include "sessions/UserSession.h"

#include <QSet>

UserSessionPool::UserSessionPool(TcpConnectionPool *tcpConnectionPool, Engine *engine,
                                 const UserSessionTimeouts &timeouts, QObject *parent)
    : QObject(parent)
    , m_tcpConnectionPool(tcpConnectionPool)
    , m_engine(engine)
    , m_timeouts(timeouts)
{
    // Without a connection pool nothing reports closing connections, so the slot, which uses the
    // pool unchecked, is connected only here.
    if (m_tcpConnectionPool)
        connect(m_tcpConnectionPool, &TcpConnectionPool::connectionIsAboutToBeDestroyed, this,
                &UserSessionPool::onConnectionIsAboutToBeDestroyed);
}

UserSessionPool::~UserSessionPool()
{
    if (m_tcpConnectionPool)
        m_tcpConnectionPool->disconnect(this);
    // The list is a copy, so sessions leaving the pool's children during deletion do not disturb
    // the loop.
    const QList<UserSession *> sessions = findChildren<UserSession *>(Qt::FindDirectChildrenOnly);
    for (UserSession *const session : sessions)
        session->disconnect(this);
    // While the pool's members still exist: a session's destructor reads the connection pool and the engine.
    qDeleteAll(sessions);
}

void UserSessionPool::setIntercomPermissionsFunction(const IntercomPermissionsFunction &function)
{
    m_intercomPermissionsFunction = function;
}

// A null summary comes back unchanged, so the installed function never receives one. With no
// function installed, the result keeps only the user id.
UserIntercomSummary UserSessionPool::intercomPermissionsOfUser(const UserIntercomSummary &summary) const
{
    if (summary.isNull())
        return summary;
    if (m_intercomPermissionsFunction)
        return m_intercomPermissionsFunction(m_engine, summary);
    return UserIntercomSummary(summary.userId(), {}, {}, {}, {});
}

UserSession *UserSessionPool::createUserSession(qint64 userId, const QByteArray &userSessionId,
                                                ClientType clientType, const QString &clientDeviceToken,
                                                const QString &voIpDeviceToken,
                                                const QByteArray &pushNotificationEncryptionKey,
                                                bool isClientSignedByProductionCertificate)
{
    auto *const session = new UserSession(userId, userSessionId, clientType, clientDeviceToken, voIpDeviceToken,
                                          pushNotificationEncryptionKey, isClientSignedByProductionCertificate, this);
    // Receivers of userSessionCreated have already run when the caller gets the pointer.
    addUserSession(session);
    return session;
}

void UserSessionPool::addUserSession(UserSession *session)
{
    // Inserting under an id already present replaces the older pointer; the removal code allows
    // for that.
    m_userSessionsById.insert(session->userSessionId(), session);
    m_userSessionsByIdHash.insert(session->userSessionIdHash(), session);
    // The index operator creates an empty array for a user's first session. Inserting at the front
    // then gives [B, A] when A was created before B.
    QVarLengthArray<UserSession *, 1> &sessionsOfUser = m_userSessionsByUserId[session->userId()];
    sessionsOfUser.insert(sessionsOfUser.cbegin(), session);

    connect(session, &UserSession::isAboutToBeDestroyed, this, &UserSessionPool::onUserSessionIsAboutToBeDestroyed);
    connect(session, &UserSession::idleStateChanged, this, &UserSessionPool::onUserSessionIdleStateChanged);
    connect(session, &UserSession::userIntercomSummaryChanged, this,
            &UserSessionPool::onUserSessionUserIntercomSummaryChanged);
    // From here on the session's signals carry the session themselves and are chained straight to
    // the pool's signals. The idle and intercom slots above take no argument and find the session
    // through sender().
    connect(session, &UserSession::userSessionSettingsChanged, this,
            &UserSessionPool::userSessionClientSettingsChanged);
    connect(session, &UserSession::udpCryptKeyChanged, this, &UserSessionPool::userSessionUdpCryptKeyChanged);
    connect(session, &UserSession::clientDeviceTokenChanged, this,
            &UserSessionPool::userSessionClientDeviceTokenChanged);
    connect(session, &UserSession::voIpDeviceTokenChanged, this, &UserSessionPool::userSessionVoIpDeviceTokenChanged);
    connect(session, &UserSession::pushNotificationEncryptionKeyChanged, this,
            &UserSessionPool::userSessionPushNotificationEncryptionKeyChanged);
    // Comes last, so that receivers find the session by every lookup and changes they make to it
    // are already republished.
    emit userSessionCreated(session);
}

UserSession *UserSessionPool::userSessionById(const QByteArray &userSessionId) const
{
    return m_userSessionsById.value(userSessionId, nullptr);
}

UserSession *UserSessionPool::userSessionByIdHash(const QByteArray &userSessionIdHash) const
{
    return m_userSessionsByIdHash.value(userSessionIdHash, nullptr);
}

UserSession *UserSessionPool::userSessionByIdHashForRequester(const QByteArray &userSessionIdHash,
                                                              qint64 requestingUserId,
                                                              bool isRequesterAdministrator) const
{
    UserSession *const session = userSessionByIdHash(userSessionIdHash);
    // An unknown hash and a forbidden session give the same null, so a caller cannot tell them
    // apart.
    if (!session || (session->userId() != requestingUserId && !isRequesterAdministrator))
        return nullptr;
    return session;
}

QList<UserSession *> UserSessionPool::userSessionsByUserId(qint64 userId) const
{
    const std::span<UserSession *const> sessions = userSessionsOfUser(userId);
    return QList<UserSession *>(sessions.begin(), sessions.end());
}

// The span points into the array stored in the hash entry. A session added or removed for this
// user, or growth of the hash, can move or shift those elements, so callers must not hold it
// across such changes.
std::span<UserSession *const> UserSessionPool::userSessionsOfUser(qint64 userId) const
{
    const auto sessions = m_userSessionsByUserId.constFind(userId);
    if (sessions == m_userSessionsByUserId.constEnd())
        return {};
    return {sessions->constData(), size_t(sessions->size())};
}

QList<UserSession *> UserSessionPool::userSessionsByUserIds(const QList<qint64> &userIds) const
{
    QList<UserSession *> result;
    for (const qint64 userId : userIds)
        result.append(userSessionsByUserId(userId));
    return result;
}

QList<UserSession *> UserSessionPool::userSessionsByRoomIds(const QList<qint64> &roomIds) const
{
    QList<UserSession *> result;
    // Without an engine or its room relations no members are known, and the result is empty.
    UserToRoomRelationEngine *const relations = m_engine ? m_engine->userToRoomRelationEngine() : nullptr;
    if (!relations)
        return result;
    // A user's sessions all join the result when the user is first met, so a session is already in it exactly
    // when its user was met before: one room's users are distinct, and only later rooms need the set.
    QSet<qint64> metUserIds;
    // With rooms 7 {1, 2} and 8 {2, 3}, room 7 appends the sessions of 1 and 2 and remembers both
    // users; room 8 skips 2 and appends those of 3. A single room never touches the set.
    for (qsizetype index = 0; index < roomIds.size(); ++index) {
        const FlatSet<qint64> userIds = relations->userIdsByRoomId(roomIds.at(index));
        // Users of the last room need not be remembered, as no later room would ask for them.
        const bool isLastRoom = index == roomIds.size() - 1;
        for (const qint64 userId : userIds) {
            if (index > 0 && metUserIds.contains(userId))
                continue;
            if (!isLastRoom)
                metUserIds.insert(userId);
            for (UserSession *const session : userSessionsOfUser(userId))
                result.append(session);
        }
    }
    return result;
}

QList<UserSession *> UserSessionPool::allUserSessions() const
{
    // The order is that of the hash and says nothing about age.
    return m_userSessionsById.values();
}

void UserSessionPool::onUserSessionIsAboutToBeDestroyed(UserSession *session)
{
    emit userSessionIsAboutToBeDestroyed(session);
    // The entry is removed only if it still points to this session. If B was filed under the same
    // id as A, A's end finds B here and leaves B reachable.
    const auto byId = m_userSessionsById.constFind(session->userSessionId());
    if (byId != m_userSessionsById.constEnd() && byId.value() == session)
        m_userSessionsById.erase(byId);
    const auto byIdHash = m_userSessionsByIdHash.constFind(session->userSessionIdHash());
    if (byIdHash != m_userSessionsByIdHash.constEnd() && byIdHash.value() == session)
        m_userSessionsByIdHash.erase(byIdHash);
    const auto byUserId = m_userSessionsByUserId.find(session->userId());
    if (byUserId != m_userSessionsByUserId.end()) {
        byUserId->removeOne(session);
        // Dropping the empty array keeps entries only for users who have a session.
        if (byUserId->isEmpty())
            m_userSessionsByUserId.erase(byUserId);
    }
}

void UserSessionPool::onUserSessionIdleStateChanged()
{
    // sender() is set only while a signal is being delivered; a plain call of this slot would emit
    // nothing.
    if (auto *const session = qobject_cast<UserSession *>(sender()))
        emit userSessionIdleStateChanged(session);
}

void UserSessionPool::onUserSessionUserIntercomSummaryChanged()
{
    if (auto *const session = qobject_cast<UserSession *>(sender()))
        emit userSessionUserIntercomSummaryChanged(session);
}

void UserSessionPool::onConnectionIsAboutToBeDestroyed(TcpConnection *connection)
{
    const QByteArray &userSessionId = connection->userSessionId();
    // A connection not bound to a session has an empty id and concerns no session.
    if (userSessionId.isEmpty())
        return;
    // The closing connection is still counted, so one means it is the last. Of two connections,
    // the first to close sees 2 and stops here, the second sees 1 and goes on.
    if (m_tcpConnectionPool->connectionsByUserSessionId(userSessionId).size() != 1)
        return;
    UserSession *const session = userSessionById(userSessionId);
    if (!session)
        return;
    emit lastConnectionForUserSessionIsAboutToBeDestroyed(session);
    session->onLastTcpConnectionForThisSessionIsAboutToBeDestroyed();
}
