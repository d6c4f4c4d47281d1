#pragma once

#include <QCache>
#include <QHostAddress>
#include <QString>

// Slows down password guessing: from the fifth failed login in a row of one user name, or from one address,
// further attempts are refused for a back-off of one second, doubled by each further failure up to a minute.
// Refused attempts are not tried, so they neither count nor extend the back-off. Both tables keep the most
// recently used entries only, so that a flood of names or addresses cannot grow them without end.
class LoginThrottle
{
public:
    static constexpr int MaxEntries = 10000;
    static constexpr int FreeFailures = 4;
    static constexpr qint64 FirstBackOffMillis = 1000;
    static constexpr qint64 MaxBackOffMillis = 60000;

    LoginThrottle();

    bool isRefused(const QString &userName, const QHostAddress &peer) const;
    void recordFailure(const QString &userName, const QHostAddress &peer);
    // Forgets the failures of the name; those of the address stay, since it may be guessing other names.
    void recordSuccess(const QString &userName);

private:
    struct Failures
    {
        int count = 0;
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

        bool isRefused(const Key &key, qint64 nowMillis) const
        {
            const Failures *const failures = m_entries.object(key);
            return failures && nowMillis < failures->refusedUntilMillis;
        }
        void recordFailure(const Key &key, qint64 nowMillis);
        void forget(const Key &key) { m_entries.remove(key); }

    private:
        // QCache drops the least recently used entry once it is full.
        mutable QCache<Key, Failures> m_entries;
    };

    static QString nameKey(const QString &userName) { return userName.toLower(); }

    FailureTable<QString> m_byUserName;
    FailureTable<QHostAddress> m_byPeer;
};
