/*
 * Keeps users in step with a directory server by repeated full synchronisations. Each start drops
 * the session or run still under way, opens an admin session, searches for users once it is bound,
 * and hands a complete result, keyed by lower-cased user name, to a DirectoryServerSyncRun that
 * applies it. The timer is armed when the session opens, not when the work ends, so a failed
 * attempt is simply followed by the next interval.
 */
#include "directory/DirectoryServerSynchronizer.h"

#include "Engine.h"
#include "LdapClient.h"
#include "LdapSearchPresentFilter.h"
#include "LdapSearchResults.h"
#include "ServerPropertyEngine.h"
#include "ServerPropertyWatcher.h"
#include "directory/DirectoryServerUserSynchronizerUtil.h"
#include "green_timer/GreenTimer.h"

#include <QDebug>

#include <algorithm>

namespace {

// Sent with the search request, in seconds, unlike the session timeouts, which are in
// milliseconds.
constexpr int kSearchTimeLimitSeconds = 30;

} // namespace

DirectoryServerSynchronizer::DirectoryServerSynchronizer(Engine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_timer(new GreenTimer(this))
{
    // Each startSync arms the timer anew, so a run that outlasts the interval is abandoned by the
    // next start.
    m_timer->setSingleShot(true);
    // A change of the stored options restarts the synchronisation at once; this is also what wakes
    // it after it was disabled, when no timer is running.
    auto *optionsWatcher = new ServerPropertyWatcher(ServerPropertyType::DirectoryServerOptions, m_engine, this);
    connect(optionsWatcher, &ServerPropertyWatcher::serverPropertyChanged, this,
            &DirectoryServerSynchronizer::startSync);
    connect(m_timer, &GreenTimer::timeout, this, &DirectoryServerSynchronizer::startSync);
    auto *startTimer = new GreenTimer(this);
    // Zero defers the first start to the event loop, so setSessionTimeouts called right after
    // construction still applies to the first session.
    startTimer->setInterval(0);
    startTimer->setSingleShot(true);
    connect(startTimer, &GreenTimer::timeout, this, &DirectoryServerSynchronizer::startSync);
    connect(startTimer, &GreenTimer::timeout, startTimer, &QObject::deleteLater);
    startTimer->start();
}

// A run still going is a child of this object and is deleted with it, without calling its finish
// callback.
DirectoryServerSynchronizer::~DirectoryServerSynchronizer()
{
    // The session's client must not call back into a half-destroyed synchroniser.
    closeSession();
}

void DirectoryServerSynchronizer::setSessionTimeouts(const DirectoryServerSession::Timeouts &timeouts)
{
    // Used for sessions opened from now on; an open one keeps the limits it was created with.
    m_sessionTimeouts = timeouts;
}

// Covers the session and the run that follows it; waiting for the next interval does not count as
// running.
bool DirectoryServerSynchronizer::isRunning() const
{
    return !m_session.isNull() || !m_run.isNull();
}

void DirectoryServerSynchronizer::startSync()
{
    ++m_runCounters.syncStarts;
    // Stopping everything comes before the check of the options, so switching the synchronisation
    // off also ends work in progress and leaves the timer stopped.
    m_timer->stop();
    closeSession();
    abandonRun();

    const DirectoryServerOptions options = m_engine->serverPropertyEngine()->directoryServerOptions();
    if (!options.isDirectoryServerEnabled() || !options.isUserSyncEnabled())
        return;

    m_session = new DirectoryServerSession(m_engine, options.adminDn(), options.adminPassword().toUtf8(), this,
                                           m_sessionTimeouts);
    ++m_runCounters.sessionsOpened;
    connect(m_session->ldapClient(), &LdapClient::stateChanged, this,
            &DirectoryServerSynchronizer::onDirectoryServerAdminSessionStateChanged);
    // The lower bound keeps a zero or tiny configured interval from restarting the synchronisation
    // in a tight loop.
    m_timer->startWithInterval(std::max(options.userSyncIntervalInMillis(), kMinimumSyncIntervalMillis));
}

void DirectoryServerSynchronizer::closeSession()
{
    if (m_session.isNull())
        return;
    // Cuts every receiver off from the client, the session's own handler included, so its closing
    // is neither logged nor counted as a failure. Deletion is deferred because this is also called
    // from within the client's signals.
    QObject::disconnect(m_session->ldapClient(), nullptr, nullptr, nullptr);
    m_session->deleteLater();
    m_session.clear();
}

void DirectoryServerSynchronizer::abandonRun()
{
    if (m_run.isNull())
        return;
    // Abandoning drops the finish callback, so an old run neither counts as applied nor clears
    // m_run when that already points to a newer one.
    m_run->abandon();
    m_run.clear();
}

void DirectoryServerSynchronizer::onDirectoryServerAdminSessionStateChanged()
{
    if (m_session.isNull())
        return;
    LdapClient *client = m_session->ldapClient();
    switch (client->state()) {
    // The session does the bind itself in this state; there is nothing to search before Bound.
    case LdapClient::Connected:
        return;
    case LdapClient::Disconnected:
    case LdapClient::BindError:
    case LdapClient::ConnectionError:
        ++m_runCounters.sessionFailures;
        closeSession();
        return;
    case LdapClient::Bound:
        break;
    }
    const DirectoryServerOptions options = m_engine->serverPropertyEngine()->directoryServerOptions();
    LdapSearchResults* results = client->search(
        usersSearchParameters(options, DirectoryServerUserSynchronizerUtil::ldapAttributeNames(m_engine)));
    // Without a results object no state change would ever follow, so the session is closed here
    // and counted as failed.
    if (!results) {
        ++m_runCounters.sessionFailures;
        closeSession();
        return;
    }
    connect(results, &LdapSearchResults::stateChanged, this,
            [this, results] { onDirectoryServerUsersSearchResultsStateChanged(results); });
}

void DirectoryServerSynchronizer::onDirectoryServerUsersSearchResultsStateChanged(LdapSearchResults *results)
{
    if (results->state() == LdapRequestState::InProgress)
        return;
    // The results are children of the session's client: they stay readable until control is back in the loop.
    closeSession();
    // Only a complete answer may create, change or suspend anyone: a failed, size- or time-limited search would
    // suspend every user it did not return.
    if (results->state() != LdapRequestState::Done) {
        ++m_runCounters.searchFailures;
        qDebug().noquote() << "Directory Server search failure";
        // A search can fail without a result from the server; then the debug line is the only
        // trace.
        if (!results->result().isNull())
            qWarning().noquote() << "Directory Server search failure, result: " + results->result().toString();
        return;
    }
    const DirectoryServerOptions options = m_engine->serverPropertyEngine()->directoryServerOptions();
    m_run = new DirectoryServerSyncRun(
        m_engine, options.fieldMapping(), directoryUsersFromEntries(results->entries(), options.attrNameForUserAuth()),
        [this] {
            ++m_runCounters.runsApplied;
            // Called from inside the run's own slice, so the run must outlive this call and is
            // deleted later.
            m_run->deleteLater();
            m_run.clear();
        },
        this);
    m_run->start();
}

LdapSearchParameters DirectoryServerSynchronizer::usersSearchParameters(const DirectoryServerOptions &options,
                                                                        const QStringList &attributeNames)
{
    // The presence filter matches each entry under the base DN that has the login name attribute,
    // whatever its value.
    return LdapSearchParameters(options.baseDnForUserAuth(), LdapSearchScope::WholeSubtree,
                                LdapDerefAliases::DerefAlways, 0, kSearchTimeLimitSeconds, false,
                                QSharedPointer<LdapSearchPresentFilter>::create(options.attrNameForUserAuth()),
                                attributeNames);
}

// Entries "Anna", "anna" and "Bob", in that order, give the keys "anna", with the attributes of
// the first entry, and "bob". A name left out of the map counts as gone from the directory, and
// the run suspends its active directory user.
DirectoryServerSyncRun::DirectoryUsers DirectoryServerSynchronizer::directoryUsersFromEntries(
    const QList<LdapSearchResultEntry> &entries, const QString &userNameAttribute)
{
    DirectoryServerSyncRun::DirectoryUsers directoryUsers;
    for (const LdapSearchResultEntry &entry : entries) {
        const QList<LdapAttribute> attributes = entry.attributes();
        const LdapAttribute nameAttribute =
            DirectoryServerUserSynchronizerUtil::findLdapAttribute(attributes, userNameAttribute);
        if (nameAttribute.values().isEmpty())
            continue;
        // Only the first value names the user; further values of the attribute are ignored.
        const QString userName = QString::fromUtf8(nameAttribute.values().constFirst()).toLower();
        if (userName.isEmpty())
            continue;
        if (directoryUsers.contains(userName)) {
            qWarning().noquote() << "Found duplicate userName records when synchronizing Directory Users, "
                                    " probably you have two or more Directory Users with different letters case, "
                                    " Torvex lower-cases all User names, duplicate userName : "
                    + userName;
            continue;
        }
        directoryUsers.insert(userName, attributes);
    }
    return directoryUsers;
}
