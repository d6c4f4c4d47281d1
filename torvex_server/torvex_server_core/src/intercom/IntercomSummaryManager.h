#pragma once

#include "values/UserIntercomSummary.h"

#include <QObject>
#include <QtGlobal>

class UserSession;
class UserSessionPool;

// Merges the intercom summaries of a user's sessions into the user's one summary and publishes it to the
// user's room partners on every change of any session's summary; empties the summary of an ending session.
// The summaries themselves live in the sessions. Main thread only.
class IntercomSummaryManager : public QObject
{
    Q_OBJECT

public:
    IntercomSummaryManager(UserSessionPool *userSessionPool, QObject *parent);

    // Each set is the sorted, duplicate-free union over the user's sessions; four empty sets without one.
    UserIntercomSummary userIntercomSummary(qint64 userId) const;

private slots:
    void onUserSessionIsAboutToBeDestroyed(UserSession *session);
    void onUserSessionUserIntercomSummaryChanged(UserSession *session);

private:
    UserSessionPool *m_userSessionPool;
};
