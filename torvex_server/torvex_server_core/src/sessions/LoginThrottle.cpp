/*
 * Keeps failure counts per user name and per address, and refuses a password check while either is
 * held back. A check runs as an Attempt: tryBegin raises the in-flight counts and marks the
 * channel busy, and the attempt's end takes both back before its result is recorded. An attempt
 * that is dropped reports a failure by itself, so no path leaves a channel busy. Nothing here
 * locks, so calls on one throttle must not overlap between threads.
 */
#include "sessions/LoginThrottle.h"

#include "services/ServerClock.h"

#include <QtDebug>

#include <algorithm>
#include <utility>

template<class Key>
LoginThrottle::Failures *LoginThrottle::FailureTable<Key>::entry(const Key &key)
{
    // The lookup also marks the entry as recently used, which keeps names and addresses under
    // attempt in the cache longest.
    Failures *failures = m_entries.object(key);
    if (!failures) {
        failures = new Failures;
        // The cache owns the entry, and inserting may delete older ones. Use the returned pointer
        // at once and do not keep it past another insert.
        m_entries.insert(key, failures);
    }
    return failures;
}

template<class Key>
bool LoginThrottle::FailureTable<Key>::isRefused(const Key &key, qint64 nowMillis) const
{
    // Looks up without creating, so that asking about an unknown key does not push another entry
    // out.
    const Failures *const failures = m_entries.object(key);
    if (!failures)
        return false;
    // Worked through for the test below: from a count of 0, five checks may run at once, since the
    // fifth still sees 0 + 4, while a sixth sees 0 + 5 and is refused. From a count of 4 on, one
    // check runs at a time.
    if (nowMillis < failures->refusedUntilMillis)
        return true;
    // Each check in flight may still fail: together they must not pass the failures that are free.
    return failures->inFlight > 0 && failures->count + failures->inFlight > FreeFailures;
}

template<class Key>
void LoginThrottle::FailureTable<Key>::begin(const Key &key)
{
    ++entry(key)->inFlight;
}

template<class Key>
void LoginThrottle::FailureTable<Key>::endAttempt(const Key &key)
{
    // The entry may have been dropped, or forgotten by a success, while this attempt ran, and a
    // newer one may stand in its place that never counted it. The floor of 0 keeps such an end
    // from making the number negative.
    if (Failures *const failures = m_entries.object(key))
        failures->inFlight = std::max(0, failures->inFlight - 1);
}

template<class Key>
void LoginThrottle::FailureTable<Key>::recordFailure(const Key &key, qint64 nowMillis)
{
    Failures *const failures = entry(key);
    // A failure that ends an attempt started before the back-off does not lengthen it.
    if (nowMillis < failures->refusedUntilMillis)
        return;
    ++failures->count;
    if (failures->count <= FreeFailures)
        return;
    // The fifth failure gives 0 doublings and 1000 ms, the sixth 2000 ms, the tenth 32000 ms. The
    // eleventh reaches 6 doublings, 64000 ms, which is cut to 60000. The limit of 6 also keeps the
    // shift small however high the count climbs.
    const int doublings = std::min(failures->count - FreeFailures - 1, 6);
    failures->refusedUntilMillis = nowMillis + std::min(FirstBackOffMillis << doublings, MaxBackOffMillis);
}

// Keeps a bare pointer to the throttle, which must therefore outlive each unfinished attempt. The
// channel serves as a key only and is not dereferenced.
LoginThrottle::Attempt::Attempt(LoginThrottle *throttle, const QString &userName, const QHostAddress &peer,
                                const void *channel)
    : m_throttle(throttle)
    , m_userName(userName)
    , m_peer(peer)
    , m_channel(channel)
{
}

// Taking the throttle away from the source makes it null, so its destructor does not report a
// failure for an attempt that goes on here.
LoginThrottle::Attempt::Attempt(Attempt &&other) noexcept
    : m_throttle(std::exchange(other.m_throttle, nullptr))
    , m_userName(std::move(other.m_userName))
    , m_peer(std::move(other.m_peer))
    , m_channel(other.m_channel)
{
}

LoginThrottle::Attempt &LoginThrottle::Attempt::operator=(Attempt &&other) noexcept
{
    if (this != &other) {
        // An unfinished attempt that is overwritten counts as failed, just like one that is
        // destroyed.
        if (m_throttle)
            fail();
        m_throttle = std::exchange(other.m_throttle, nullptr);
        m_userName = std::move(other.m_userName);
        m_peer = std::move(other.m_peer);
        m_channel = other.m_channel;
    }
    return *this;
}

LoginThrottle::Attempt::~Attempt()
{
    if (m_throttle)
        fail();
}

void LoginThrottle::Attempt::succeed()
{
    if (!m_throttle)
        return;
    end();
    m_throttle->recordSuccess(m_userName);
    // With the throttle gone, later calls and the destructor do nothing: the first result stands.
    m_throttle = nullptr;
}

void LoginThrottle::Attempt::fail()
{
    if (!m_throttle)
        return;
    // Ended first, so that the failure moves from the in-flight number to the count and is not
    // held in both.
    end();
    m_throttle->recordFailure(m_userName, m_peer);
    m_throttle = nullptr;
}

void LoginThrottle::Attempt::failOnAddress()
{
    if (!m_throttle)
        return;
    end();
    // Without a known address this failure is recorded nowhere.
    if (!m_peer.isNull())
        m_throttle->m_byPeer.recordFailure(m_peer, ServerClock::monotonicMillis());
    m_throttle = nullptr;
}

void LoginThrottle::Attempt::cancel()
{
    if (!m_throttle)
        return;
    end();
    m_throttle = nullptr;
}

void LoginThrottle::Attempt::end()
{
    m_throttle->endAttempt(*this);
}

LoginThrottle::LoginThrottle()
    : m_refusalLines(MaxEntries)
{
}

LoginThrottle::Attempt LoginThrottle::tryBegin(const char *what, const QString &userName, const QHostAddress &peer,
                                               const void *channel)
{
    if (channel && m_busyChannels.contains(channel)) {
        logRefusal(what, userName, peer, "a password check of its connection is under way");
        return Attempt();
    }
    if (isRefused(userName, peer)) {
        logRefusal(what, userName, peer, "too many failed attempts");
        return Attempt();
    }
    // Reached only when neither table refuses, so a refused attempt leaves no count behind. What
    // is raised here must be lowered in endAttempt under the same tests for a null address and
    // channel.
    m_byUserName.begin(nameKey(userName));
    if (!peer.isNull())
        m_byPeer.begin(peer);
    if (channel)
        m_busyChannels.insert(channel);
    return Attempt(this, userName, peer, channel);
}

void LoginThrottle::endAttempt(const Attempt &attempt)
{
    m_byUserName.endAttempt(nameKey(attempt.m_userName));
    if (!attempt.m_peer.isNull())
        m_byPeer.endAttempt(attempt.m_peer);
    if (attempt.m_channel)
        m_busyChannels.remove(attempt.m_channel);
}

void LoginThrottle::logRefusal(const char *what, const QString &userName, const QHostAddress &peer,
                               const char *reason)
{
    const QString key = nameKey(userName) + QLatin1Char('\n') + peer.toString();
    RefusalLine *line = m_refusalLines.object(key);
    if (!line) {
        line = new RefusalLine;
        m_refusalLines.insert(key, line);
    }
    // Counted before the time check, so silent refusals are included. If the first refusal is
    // logged and 20 more follow within the minute, the next one after it reports 21.
    ++line->refusedSinceLine;
    const qint64 nowMillis = ServerClock::monotonicMillis();
    if (nowMillis < line->nextLineMillis)
        return;
    qWarning().noquote() << QStringLiteral("%1 of \"%2\" from %3 refused: %4. Refusals of this name and address "
                                           "since the last such line: %5.")
                                .arg(QLatin1String(what), userName,
                                     peer.isNull() ? QStringLiteral("an unknown address") : peer.toString(),
                                     QLatin1String(reason))
                                .arg(line->refusedSinceLine);
    line->refusedSinceLine = 0;
    line->nextLineMillis = nowMillis + RefusalLogIntervalMillis;
}

bool LoginThrottle::isRefused(const QString &userName, const QHostAddress &peer) const
{
    const qint64 nowMillis = ServerClock::monotonicMillis();
    // The name goes in lower case here as in the other uses of its table, so spellings that differ
    // only in case share one count.
    return m_byUserName.isRefused(nameKey(userName), nowMillis) || (!peer.isNull() && m_byPeer.isRefused(peer, nowMillis));
}

void LoginThrottle::recordFailure(const QString &userName, const QHostAddress &peer)
{
    const qint64 nowMillis = ServerClock::monotonicMillis();
    m_byUserName.recordFailure(nameKey(userName), nowMillis);
    if (!peer.isNull())
        m_byPeer.recordFailure(peer, nowMillis);
}

void LoginThrottle::recordSuccess(const QString &userName)
{
    // Removes the whole entry, the back-off and the in-flight number of parallel attempts
    // included.
    m_byUserName.forget(nameKey(userName));
}
