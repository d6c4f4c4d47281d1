#pragma once

#include "impl/handlers/registration/EmailAddressVerificationData.h"

#include <QHash>
#include <QObject>

#include <list>

class GreenTimer;

namespace network_message_processor_impl {

// The verification codes mailed lately, one per user name and one per address, in the order they were made.
// Codes expire after five minutes; a lookup never returns an older one, and a purge drops them every ten seconds.
class EmailAddressVerificationDataPool : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 LifetimeMillis = 300000;
    static constexpr qint64 PurgeIntervalMillis = 10000;

    // The owner's pool, made as its child on first use.
    static EmailAddressVerificationDataPool *instance(QObject *owner);

    // A copy of the entry of the user name, or the null entry when there is none that has not expired.
    EmailAddressVerificationData find(const QString &userName) const;
    // The new entry with a fresh code; it replaces every entry of the same user name or the same address.
    EmailAddressVerificationData add(const QString &userName, const QString &emailAddress);
    int size() const { return int(m_entries.size()); }

public slots:
    // Drops the expired entries.
    void service();

private:
    using Entries = std::list<EmailAddressVerificationData>;

    explicit EmailAddressVerificationDataPool(QObject *owner);
    static bool isExpired(const EmailAddressVerificationData &entry, qint64 nowUtcMillis);
    void remove(Entries::iterator entry);

    // Oldest first, so that a purge stops at the first entry still alive.
    Entries m_entries;
    QHash<QString, Entries::iterator> m_byUserName;
    QHash<QString, Entries::iterator> m_byEmailAddress;
    GreenTimer *m_purgeTimer;
};

} // namespace network_message_processor_impl
