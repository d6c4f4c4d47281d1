#pragma once

#include "sessions/UserSessionSnapshot.h"

#include <QByteArray>
#include <QList>
#include <QObject>

// The preserved sessions. Nothing here is announced.
class UserSessionSnapshotEngine : public QObject
{
    Q_OBJECT

public:
    explicit UserSessionSnapshotEngine(QObject *parent);

    // Every stored snapshot; the table is empty afterwards.
    virtual QList<UserSessionSnapshot> takeAllUserSessionSnapshots() = 0;
    // Snapshots of users that do not exist are left out.
    virtual void replaceAllUserSessionSnapshots(const QList<UserSessionSnapshot> &snapshots) = 0;
    virtual void saveUserSessionSnapshot(const UserSessionSnapshot &snapshot) = 0;
    virtual void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) = 0;
};
