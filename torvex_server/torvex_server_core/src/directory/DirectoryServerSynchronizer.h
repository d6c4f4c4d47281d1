#pragma once

#include "LdapAttribute.h"
#include "LdapSearchParameters.h"
#include "LdapSearchResultEntry.h"
#include "directory/DirectoryServerSession.h"
#include "directory/DirectoryServerSyncRun.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class DirectoryServerOptions;
class Engine;
class GreenTimer;
class LdapSearchResults;

// Keeps the user table in step with the directory when user synchronisation is on: a run at start, one whenever the
// directory options change, and one every interval (at least 30 s) after the start of the last. A run binds with the
// administrator account, reads every entry that has the user-name attribute and applies the complete answer only;
// a new run abandons the one in progress.
class DirectoryServerSynchronizer : public QObject
{
public:
    // What the runs came to, for the server's tests and diagnostics.
    struct RunCounters
    {
        int syncStarts = 0;      // startSync calls
        int sessionsOpened = 0;  // runs that went to the directory
        int sessionFailures = 0; // unreachable, or the bind refused
        int searchFailures = 0;  // the search ended without a complete answer
        int runsApplied = 0;     // complete answers applied to the end
    };

    static constexpr qint64 kMinimumSyncIntervalMillis = 30000;

    DirectoryServerSynchronizer(Engine *engine, QObject *parent);
    ~DirectoryServerSynchronizer() override;

    void startSync();
    void closeSession();

    const RunCounters &runCounters() const { return m_runCounters; }
    bool isRunning() const;
    // The administrator sessions' LDAP client limits.
    void setSessionTimeouts(const DirectoryServerSession::Timeouts &timeouts);

    static LdapSearchParameters usersSearchParameters(const DirectoryServerOptions &options,
                                                      const QStringList &attributeNames);
    // Entry name to attributes, by lower-cased user name; entries without a name are skipped, and of entries whose
    // names differ only in letter case the first received wins (the others are logged).
    static DirectoryServerSyncRun::DirectoryUsers directoryUsersFromEntries(
        const QList<LdapSearchResultEntry> &entries, const QString &userNameAttribute);

private:
    void onDirectoryServerAdminSessionStateChanged();
    void onDirectoryServerUsersSearchResultsStateChanged(LdapSearchResults *results);
    void abandonRun();

    Engine *m_engine;
    QPointer<DirectoryServerSession> m_session;
    GreenTimer *m_timer;
    QPointer<DirectoryServerSyncRun> m_run;
    DirectoryServerSession::Timeouts m_sessionTimeouts;
    RunCounters m_runCounters;
};
