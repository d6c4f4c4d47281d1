#pragma once

#include "values/PresenceStatus.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QtGlobal>

class IntercomSummaryManager;
class TcpConnection;
class UserSession;
class UserSessionPool;

// Decides the presence other users see of each user from whether the user has sessions, the status the user
// chose and what the sessions do, and announces every change of it once. Refreshes are deferred to the event
// loop, so that they see the state after the operation that triggered them. Main thread only.
class PresenceStatusManager : public QObject
{
    Q_OBJECT

public:
    PresenceStatusManager(UserSessionPool *userSessionPool, QObject *parent);

    // The intercom summaries are made after this manager; until set, nobody counts as in a meeting.
    void setIntercomSummaryManager(const IntercomSummaryManager *intercomSummaryManager);

    // The choice survives logout and applies again at the next login.
    void setPresenceStatus(qint64 userId, PresenceStatus presenceStatus);
    // Computed and kept on first use without an announcement.
    PresenceStatus presenceStatus(qint64 userId);
    bool isEveryUserSessionIsIdleOrNoConnections(const QList<UserSession *> &sessions) const;

public slots:
    void onUserSessionIdSet(TcpConnection *connection);
    void scheduleRefresh(UserSession *session);
    void scheduleRefreshByUserId(qint64 userId);
    void refreshFinalPresenceStatus(qint64 userId);

private:
    PresenceStatus calcPresenceStatus(qint64 userId) const;

    UserSessionPool *m_userSessionPool;
    const IntercomSummaryManager *m_intercomSummaryManager = nullptr;
    QHash<qint64, PresenceStatus> m_chosenStatuses;
    QHash<qint64, PresenceStatus> m_finalStatuses;
};
