#pragma once

#include <QCache>
#include <QHostAddress>
#include <QSet>
#include <QString>

// Slows down password guessing: from the fifth failed login in a row of one user name, or from one address,
// further attempts are refused for a back-off of one second, doubled by each further failure up to a minute.
// Refused attempts are not tried, so they neither count nor extend the back-off. An attempt counts as failed
// from its start until its result is in, so that a burst of them runs no more checks than failures allow, and a
// channel (a client's connection) has at most one in flight. Both tables keep the most recently used entries
// only, so that a flood of names or addresses cannot grow them without end.
class LoginThrottle
{
public:
    static constexpr int MaxEntries = 10000;
    static constexpr int FreeFailures = 4;
    static constexpr qint64 FirstBackOffMillis = 1000;
    static constexpr qint64 MaxBackOffMillis = 60000;
    static constexpr qint64 RefusalLogIntervalMillis = 60000;

    // One password check from its start: it counts as a failure of its name and address unless it ends
    // otherwise, also when it is dropped unfinished. Null when the throttle refused it.
    class Attempt
    {
    public:
        Attempt() = default;
        Attempt(Attempt &&other) noexcept;
        Attempt &operator=(Attempt &&other) noexcept;
        ~Attempt();

        bool isNull() const { return !m_throttle; }
        void succeed();
        void fail();
        // The name was unknown: the failure counts on the address only.
        void failOnAddress();
        // The check could not be made (an unreachable directory, an inactive account): nothing counts.
        void cancel();

    private:
        friend class LoginThrottle;
        Attempt(LoginThrottle *throttle, const QString &userName, const QHostAddress &peer, const void *channel);
        void end();

        LoginThrottle *m_throttle = nullptr;
        QString m_userName;
        QHostAddress m_peer;
        const void *m_channel = nullptr;
    };

    LoginThrottle();

    // Starts a check unless the name or the address is held back, or the channel has one in flight already; a
    // refusal is logged once a minute per name and address with the count of refusals, as "<what> of ...". A
    // null channel or address is not looked at.
    Attempt tryBegin(const char *what, const QString &userName, const QHostAddress &peer, const void *channel);

    bool isRefused(const QString &userName, const QHostAddress &peer) const;
    void recordFailure(const QString &userName, const QHostAddress &peer);
    // Forgets the failures of the name; those of the address stay, since it may be guessing other names.
    void recordSuccess(const QString &userName);

private:
    struct Failures
    {
        int count = 0;
        // Attempts begun and not ended yet.
        int inFlight = 0;
        qint64 refusedUntilMillis = 0;
    };

    template<class Key>
    class FailureTable
    {
    public:
        FailureTable()
            : m_entries(MaxEntries)
        {
        }

        bool isRefused(const Key &key, qint64 nowMillis) const;
        void begin(const Key &key);
        // Ends an attempt begun with begin(), if its entry is still there.
        void endAttempt(const Key &key);
        void recordFailure(const Key &key, qint64 nowMillis);
        void forget(const Key &key) { m_entries.remove(key); }

    private:
        Failures *entry(const Key &key);

        // QCache drops the least recently used entry once it is full.
        mutable QCache<Key, Failures> m_entries;
    };

    struct RefusalLine
    {
        qint64 nextLineMillis = 0;
        int refusedSinceLine = 0;
    };

    static QString nameKey(const QString &userName) { return userName.toLower(); }
    void logRefusal(const char *what, const QString &userName, const QHostAddress &peer, const char *reason);
    void endAttempt(const Attempt &attempt);

    FailureTable<QString> m_byUserName;
    FailureTable<QHostAddress> m_byPeer;
    // Channels with a check in flight: one entry per open connection at most.
    QSet<const void *> m_busyChannels;
    // One line per minute for each name and address refused, least recently used entries dropped past MaxEntries.
    QCache<QString, RefusalLine> m_refusalLines;
};
