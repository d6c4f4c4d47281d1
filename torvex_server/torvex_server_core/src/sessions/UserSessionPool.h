#pragma once

#include "enums/ClientType.h"
#include "sessions/UserSessionTimeouts.h"
#include "values/UserIntercomSummary.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVarLengthArray>

#include <functional>
#include <span>

class Engine;
class TcpConnection;
class TcpConnectionPool;
class TorvexServerServices;
class UserSession;

// Owns every user session, finds them by id, by id hash and by user, and republishes the signals of single
// sessions as its own, so that the server's components subscribe once. It also notices the last connection of
// a session going. Receivers of one signal run in the order they connected: the server's creation order.
class UserSessionPool : public QObject
{
    Q_OBJECT

public:
    // The intercom rooms a user may use, as request processing decides them; installed by the application.
    using IntercomPermissionsFunction = std::function<UserIntercomSummary(Engine *, const UserIntercomSummary &)>;

    UserSessionPool(TcpConnectionPool *tcpConnectionPool, Engine *engine, const UserSessionTimeouts &timeouts,
                    QObject *parent);
    // Cuts the sessions off the pool and the connection pool first, so their destruction reaches no slot
    // and removes no snapshot.
    ~UserSessionPool() override;

    TcpConnectionPool *tcpConnectionPool() const { return m_tcpConnectionPool; }
    Engine *engine() const { return m_engine; }
    const UserSessionTimeouts &timeouts() const { return m_timeouts; }
    // What each new session's remote-control keeper works with; sessions created without it have none.
    TorvexServerServices *serverServices() const { return m_serverServices; }
    void setServerServices(TorvexServerServices *serverServices) { m_serverServices = serverServices; }

    void setIntercomPermissionsFunction(const IntercomPermissionsFunction &function);
    // The summary cut to the rooms the user may use; every room is removed until a function is installed.
    UserIntercomSummary intercomPermissionsOfUser(const UserIntercomSummary &summary) const;

    UserSession *createUserSession(qint64 userId, const QByteArray &userSessionId, ClientType clientType,
                                   const QString &clientDeviceToken, const QString &voIpDeviceToken,
                                   const QByteArray &pushNotificationEncryptionKey,
                                   bool isClientSignedByProductionCertificate);

    UserSession *userSessionById(const QByteArray &userSessionId) const;
    // Any user's session: for lookups that are no action on the session (UDP datagrams).
    UserSession *userSessionByIdHash(const QByteArray &userSessionIdHash) const;
    // For actions on a session named by its hash: null for another user's session unless the requester is an
    // administrator.
    UserSession *userSessionByIdHashForRequester(const QByteArray &userSessionIdHash, qint64 requestingUserId,
                                                 bool isRequesterAdministrator) const;
    // Newest first.
    QList<UserSession *> userSessionsByUserId(qint64 userId) const;
    // The same without a copy, for lookups in bulk; valid until the pool next changes.
    std::span<UserSession *const> userSessionsOfUser(qint64 userId) const;
    // Concatenated per id, so an id given twice gives its sessions twice.
    QList<UserSession *> userSessionsByUserIds(const QList<qint64> &userIds) const;
    // The distinct sessions of the rooms' users; the first occurrence fixes the position.
    QList<UserSession *> userSessionsByRoomIds(const QList<qint64> &roomIds) const;
    QList<UserSession *> allUserSessions() const;
    int userSessionCount() const { return int(m_userSessionsById.size()); }

signals:
    void userSessionCreated(UserSession *session);
    // Every lookup still finds the session while this is delivered.
    void userSessionIsAboutToBeDestroyed(UserSession *session);
    void userSessionIdleStateChanged(UserSession *session);
    void userSessionUserIntercomSummaryChanged(UserSession *session);
    void userSessionClientSettingsChanged(UserSession *session);
    void userSessionUdpCryptKeyChanged(UserSession *session);
    void userSessionClientDeviceTokenChanged(UserSession *session);
    void userSessionVoIpDeviceTokenChanged(UserSession *session);
    void userSessionPushNotificationEncryptionKeyChanged(UserSession *session);
    // Before the session reacts to it.
    void lastConnectionForUserSessionIsAboutToBeDestroyed(UserSession *session);

private slots:
    void onUserSessionIsAboutToBeDestroyed(UserSession *session);
    void onUserSessionIdleStateChanged();
    void onUserSessionUserIntercomSummaryChanged();
    void onConnectionIsAboutToBeDestroyed(TcpConnection *connection);

private:
    void addUserSession(UserSession *session);

    TcpConnectionPool *const m_tcpConnectionPool;
    Engine *const m_engine;
    const UserSessionTimeouts m_timeouts;
    TorvexServerServices *m_serverServices = nullptr;
    IntercomPermissionsFunction m_intercomPermissionsFunction;
    QHash<QByteArray, UserSession *> m_userSessionsById;
    QHash<QByteArray, UserSession *> m_userSessionsByIdHash;
    // A user's sessions newest first, most often one, kept inside the hash's own entry: a lookup reads no
    // separately allocated chain of values.
    QHash<qint64, QVarLengthArray<UserSession *, 1>> m_userSessionsByUserId;
};
