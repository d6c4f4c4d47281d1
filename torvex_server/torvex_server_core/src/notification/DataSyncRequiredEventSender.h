#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QtGlobal>

class GreenTimer;
class UserSessionPool;

// Gathers the users whose view of users, rooms or memberships changed and, once the changes have been quiet
// for a moment, tells each of them once that the client must resynchronise: a burst of changes costs every
// client one event. Main thread only.
class DataSyncRequiredEventSender : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 QuietTimeInMillis = 100;

    DataSyncRequiredEventSender(const UserSessionPool *userSessionPool, QObject *parent);

    // Every call that leaves ids pending rearms the quiet time from now.
    void addUserIds(const QList<qint64> &userIds);
    bool isPending() const { return !m_pendingUserIds.isEmpty(); }

private slots:
    void onService();

private:
    const UserSessionPool *m_userSessionPool;
    QSet<qint64> m_pendingUserIds;
    // The same ids in the order first named: sessions made one after another lie close in memory, where the
    // set's order would jump about.
    QList<qint64> m_pendingUserIdsInOrder;
    GreenTimer *m_timer;
};
