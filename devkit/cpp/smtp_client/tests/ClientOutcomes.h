#pragma once

#include "QtPrinters.h"
#include "SmtpClient.h"

#include <QList>
#include <QPair>

// Every mailMessageSendingFinished of one client, in order.
class ClientOutcomes
{
public:
    using Outcome = QPair<QString, int>;

    explicit ClientOutcomes(SmtpClient *client);

    const QList<Outcome> &all() const { return m_outcomes; }
    // Processes events until count outcomes have arrived; false after the time-out.
    bool waitFor(int count, int timeoutMillis = 20000) const;

private:
    QList<Outcome> m_outcomes;
};

// A plain-text mail from the sender to the given recipients ("to@example.org" by default).
MailMessage testMessage(const QString &subject = QStringLiteral("Subject"),
                        const QStringList &recipients = {QStringLiteral("to@example.org")});
