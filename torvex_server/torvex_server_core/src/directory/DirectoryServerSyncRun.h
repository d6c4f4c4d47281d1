#pragma once

#include "LdapAttribute.h"
#include "settings/DirectoryFieldMapping.h"
#include "sets/UserSet.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class Engine;

// Applies one complete directory search: every entry in user-name order, then the suspension of the directory
// users the directory no longer holds. Works in slices of a few milliseconds so that the event loop keeps
// turning, and has the verifiers of new users made on the verifier pool, each applied here on the main thread.
// Abandoning or deleting the run drops the verifiers still to come; those not yet begun are never made.
class DirectoryServerSyncRun : public QObject
{
public:
    using DirectoryUsers = QMap<QString, QList<LdapAttribute>>;

    // onFinished is called once, after the last change, unless the run is deleted first.
    DirectoryServerSyncRun(Engine *engine, const DirectoryFieldMapping &fieldMapping,
                           const DirectoryUsers &directoryUsers, std::function<void()> onFinished,
                           QObject *parent);
    ~DirectoryServerSyncRun() override;

    void start();
    // Stops the run for good and deletes it later; safe from inside the run's own work.
    void abandon();

    // The longest stretch of main-thread work between two returns to the event loop.
    static constexpr int kSliceMillis = 10;

private:
    void requestVerifier(const QString &userName);
    void onVerifierReady(const QString &userName, const QString &verifier);
    void scheduleSlice();
    void runSlice();
    // False while the next entry waits for its verifier.
    bool applyNextEntry();
    void suspendIfGone(const User &user);

    Engine *m_engine;
    DirectoryFieldMapping m_fieldMapping;
    DirectoryUsers m_directoryUsers;
    std::function<void()> m_onFinished;
    DirectoryUsers::const_iterator m_nextEntry;
    QSet<QString> m_requestedVerifiers;
    QHash<QString, QString> m_readyVerifiers;
    QString m_awaitedUserName;
    bool m_usersSelected = false;
    UserSet m_users;
    qsizetype m_nextUser = 0;
    bool m_sliceScheduled = false;
    bool m_abandoned = false;
    // Lives as long as the run: the pool's tasks hold it weakly and skip their work once it is gone.
    std::shared_ptr<int> m_lifeToken;
};
