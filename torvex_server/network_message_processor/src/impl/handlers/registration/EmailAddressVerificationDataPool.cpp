/*
 * Keeps the entries in one list ordered by creation, with two hashes that hold iterators into it,
 * by user name and by address. add() and remove() change all three together, so each entry stays
 * reachable under both keys. The timer and add() both run service(), while find() only reads and
 * tests the age itself.
 */
#include "impl/handlers/registration/EmailAddressVerificationDataPool.h"

#include "green_timer/GreenTimer.h"
#include "misc/RandomValues.h"
#include "services/ServerClock.h"

namespace network_message_processor_impl {

namespace {

const QString kPoolObjectName = QStringLiteral("network_message_processor_impl::EmailAddressVerificationDataPool::instance");

} // namespace

EmailAddressVerificationDataPool *EmailAddressVerificationDataPool::instance(QObject *owner)
{
    // The pool is recognised by the object name its constructor sets; without that name each call
    // would make another pool with no codes in it.
    auto *const found = owner->findChild<EmailAddressVerificationDataPool *>(kPoolObjectName, Qt::FindDirectChildrenOnly);
    return found ? found : new EmailAddressVerificationDataPool(owner);
}

EmailAddressVerificationDataPool::EmailAddressVerificationDataPool(QObject *owner)
    : QObject(owner)
    , m_purgeTimer(new GreenTimer(this))
{
    setObjectName(kPoolObjectName);
    connect(m_purgeTimer, &GreenTimer::timeout, this, &EmailAddressVerificationDataPool::service);
    m_purgeTimer->startWithInterval(PurgeIntervalMillis);
}

EmailAddressVerificationData EmailAddressVerificationDataPool::find(const QString &userName) const
{
    // An expired entry can stay in the list until the next purge, so being present is not enough.
    const auto found = m_byUserName.constFind(userName);
    if (found == m_byUserName.cend() || isExpired(**found, ServerClock::utcMillis()))
        return EmailAddressVerificationData();
    return **found;
}

EmailAddressVerificationData EmailAddressVerificationDataPool::add(const QString &userName,
                                                                  const QString &emailAddress)
{
    service();
    // The iterator is passed by value, because remove() deletes the hash node that sameName points
    // to.
    if (const auto sameName = m_byUserName.constFind(userName); sameName != m_byUserName.cend())
        remove(*sameName);
    // Looked up only after the first removal, which may have dropped this address too. When name
    // and address belong to two different entries, both go.
    if (const auto sameAddress = m_byEmailAddress.constFind(emailAddress); sameAddress != m_byEmailAddress.cend())
        remove(*sameAddress);
    const EmailAddressVerificationData entry{false, userName, emailAddress,
                                             QString::fromLatin1(randomBytes(8).toHex()), ServerClock::utcMillis()};
    // List iterators stay valid while other entries come and go, which lets the hashes store them.
    const Entries::iterator added = m_entries.insert(m_entries.end(), entry);
    m_byUserName.insert(userName, added);
    m_byEmailAddress.insert(emailAddress, added);
    return entry;
}

void EmailAddressVerificationDataPool::service()
{
    const qint64 now = ServerClock::utcMillis();
    while (!m_entries.empty() && isExpired(m_entries.front(), now))
        remove(m_entries.begin());
}

bool EmailAddressVerificationDataPool::isExpired(const EmailAddressVerificationData &entry, qint64 nowUtcMillis)
{
    // An entry made at 1000000 is still alive at 1300000 and expired from 1300001 on.
    return entry.createdUtcMillis + LifetimeMillis < nowUtcMillis;
}

void EmailAddressVerificationDataPool::remove(Entries::iterator entry)
{
    // The list node goes last, since both keys are read from it.
    m_byUserName.remove(entry->userName);
    m_byEmailAddress.remove(entry->emailAddress);
    m_entries.erase(entry);
}

} // namespace network_message_processor_impl
