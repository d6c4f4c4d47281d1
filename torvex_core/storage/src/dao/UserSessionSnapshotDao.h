#pragma once

#include "sessions/UserSessionSnapshot.h"

#include <QByteArray>
#include <QList>

// The USER_SESSION_SNAPSHOT table: preserved user sessions, keyed by the session id.
class UserSessionSnapshotDao
{
public:
    virtual ~UserSessionSnapshotDao() {}

    virtual QList<UserSessionSnapshot> allUserSessionSnapshots() const = 0;
    virtual void insertUserSessionSnapshot(const UserSessionSnapshot &userSessionSnapshot) = 0;
    virtual void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) = 0;
    virtual void deleteAllUserSessionSnapshots() = 0;
};
