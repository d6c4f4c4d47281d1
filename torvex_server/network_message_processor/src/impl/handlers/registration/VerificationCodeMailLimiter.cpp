/*
 * Decides whether a verification mail may start, from counters kept per owner. A caller gets the
 * shared limiter by instance, asks tryStart, and after a true calls finish once when the mail is
 * done, whatever its outcome; without that the slot stays taken.
 */
#include "impl/handlers/registration/VerificationCodeMailLimiter.h"

#include "services/ServerClock.h"

namespace network_message_processor_impl {

namespace {

const QString kLimiterObjectName = QStringLiteral("network_message_processor_impl::VerificationCodeMailLimiter::instance");

} // namespace

VerificationCodeMailLimiter *VerificationCodeMailLimiter::instance(QObject *owner)
{
    // Found by object name among the owner's direct children; the constructor must set the same
    // name, or each call would make a fresh limiter with empty counters.
    auto *const found = owner->findChild<VerificationCodeMailLimiter *>(kLimiterObjectName, Qt::FindDirectChildrenOnly);
    return found ? found : new VerificationCodeMailLimiter(owner);
}

VerificationCodeMailLimiter::VerificationCodeMailLimiter(QObject *owner)
    : QObject(owner)
    , m_lastMailByEmailAddress(MaxEntries)
    , m_mailsByPeer(MaxEntries)
{
    setObjectName(kLimiterObjectName);
}

bool VerificationCodeMailLimiter::tryStart(const QString &emailAddress, const QHostAddress &peer)
{
    const qint64 now = ServerClock::monotonicMillis();
    // The three limits are tested before anything is recorded, so a refused attempt uses up
    // neither the address's minute nor the client's allowance.
    if (m_mailsInFlight >= MaxMailsInFlight)
        return false;
    const qint64 *const lastMail = m_lastMailByEmailAddress.object(emailAddress);
    if (lastMail && now - *lastMail < EmailAddressIntervalMillis)
        return false;
    PeerMails *peerMails = m_mailsByPeer.object(peer);
    if (peerMails) {
        QList<qint64> &starts = peerMails->startMillis;
        // Starts leave the window at exactly its length: one made at 0 still counts at 599999 and
        // is dropped at 600000.
        while (!starts.isEmpty() && now - starts.constFirst() >= PeerWindowMillis)
            starts.removeFirst();
        if (starts.size() >= MailsPerPeer)
            return false;
    } else {
        peerMails = new PeerMails;
        // The cache owns the entry from here; the pointer stays usable below because a single
        // entry of cost 1 fits the limit.
        m_mailsByPeer.insert(peer, peerMails);
    }
    peerMails->startMillis.append(now);
    // Replaces and deletes the address's former entry, so lastMail must not be read after this.
    m_lastMailByEmailAddress.insert(emailAddress, new qint64(now));
    ++m_mailsInFlight;
    return true;
}

void VerificationCodeMailLimiter::finish()
{
    if (m_mailsInFlight > 0)
        --m_mailsInFlight;
}

} // namespace network_message_processor_impl
