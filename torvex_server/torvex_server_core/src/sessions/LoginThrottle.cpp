#include "sessions/LoginThrottle.h"

#include "services/ServerClock.h"

#include <algorithm>

template<class Key>
void LoginThrottle::FailureTable<Key>::recordFailure(const Key &key, qint64 nowMillis)
{
    Failures *failures = m_entries.object(key);
    if (!failures) {
        failures = new Failures;
        m_entries.insert(key, failures);
    }
    // A failure that ends an attempt started before the back-off does not lengthen it.
    if (nowMillis < failures->refusedUntilMillis)
        return;
    ++failures->count;
    if (failures->count <= FreeFailures)
        return;
    const int doublings = std::min(failures->count - FreeFailures - 1, 6);
    failures->refusedUntilMillis = nowMillis + std::min(FirstBackOffMillis << doublings, MaxBackOffMillis);
}

LoginThrottle::LoginThrottle() = default;

bool LoginThrottle::isRefused(const QString &userName, const QHostAddress &peer) const
{
    const qint64 nowMillis = ServerClock::monotonicMillis();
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
    m_byUserName.forget(nameKey(userName));
}
