#pragma once

#include "sessions/UserSessionSnapshot.h"

#include <QObject>

class GreenTimer;
class UserSession;
class UserSessionPool;

// Keeps a snapshot of every mobile session with a device token and every Web API session in the database,
// and once at start brings back the sessions whose snapshots have not expired, so that a restart logs
// nobody out. Desktop sessions end with their connection anyway and are never stored.
class UserSessionPreserver : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 SaveIntervalInMillis = 60000;

    UserSessionPreserver(UserSessionPool *userSessionPool, QObject *parent);

    static bool isPreservable(const UserSession *session);
    static UserSessionSnapshot toUserSessionSnapshot(const UserSession *session);
    // A last access plus time-out equal to now is still in time; a kind without time-out is expired.
    bool isUserSessionSnapshotExpired(const UserSessionSnapshot &snapshot) const;

public slots:
    void saveUserSessionSnapshot(UserSession *session);
    void deleteUserSessionSnapshot(UserSession *session);
    void saveAllUserSessionSnapshots();
    void restoreUserSessionsFromSnapshots();

private:
    // Only an existing, active user gets a session back.
    bool isUserAllowedToResume(qint64 userId) const;

    UserSessionPool *const m_userSessionPool;
    GreenTimer *const m_saveTimer;
};
