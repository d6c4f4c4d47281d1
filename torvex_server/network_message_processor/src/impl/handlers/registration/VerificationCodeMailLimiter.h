#pragma once

#include <QCache>
#include <QHostAddress>
#include <QObject>
#include <QString>

namespace network_message_processor_impl {

// Anyone may ask for verification codes before login, so their mails are rationed: one per address a minute,
// five per client address in ten minutes, four on their way at once. Both tables keep only the most recently
// used entries, so that a flood of addresses cannot grow them without end. Timed by the monotonic clock.
class VerificationCodeMailLimiter : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 EmailAddressIntervalMillis = 60000;
    static constexpr int MailsPerPeer = 5;
    static constexpr qint64 PeerWindowMillis = 600000;
    static constexpr int MaxMailsInFlight = 4;
    static constexpr int MaxEntries = 10000;

    // The owner's limiter, made as its child on first use.
    static VerificationCodeMailLimiter *instance(QObject *owner);

    // Whether a mail to the address for the client may go now; if so it counts from now and is in flight until
    // finish.
    bool tryStart(const QString &emailAddress, const QHostAddress &peer);
    void finish();

private:
    explicit VerificationCodeMailLimiter(QObject *owner);

    // The start times of the client's last mails, oldest first.
    struct PeerMails
    {
        QList<qint64> startMillis;
    };

    QCache<QString, qint64> m_lastMailByEmailAddress;
    QCache<QHostAddress, PeerMails> m_mailsByPeer;
    int m_mailsInFlight = 0;
};

} // namespace network_message_processor_impl
