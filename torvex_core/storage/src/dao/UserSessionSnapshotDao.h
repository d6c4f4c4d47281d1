#pragma once

#include "sessions/UserSessionSnapshot.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// The USER_SESSION_SNAPSHOT table: preserved user sessions, keyed by the session id.
class UserSessionSnapshotDao
{
public:
    virtual ~UserSessionSnapshotDao() {}

    virtual QList<UserSessionSnapshot> allUserSessionSnapshots() const = 0;
    virtual void insertUserSessionSnapshot(const UserSessionSnapshot &userSessionSnapshot) = 0;
    virtual void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) = 0;
    virtual void deleteAllUserSessionSnapshots() = 0;
    // Every snapshot of the user, so that the user row can go.
    virtual void deleteUserSessionSnapshotsByUserId(qint64 userId) = 0;
};
