/*
 * Records the results a client reports for its mails and builds the simple mails the tests send.
 */
#include "ClientOutcomes.h"

#include "WaitUntil.h"

ClientOutcomes::ClientOutcomes(SmtpClient *client)
{
    // The connection ends with the client, but the lambda uses this object, which must exist
    // whenever the client emits.
    QObject::connect(client, &SmtpClient::mailMessageSendingFinished, client,
                     [this](const QString &tag, SmtpClientError error) { m_outcomes.append({tag, error.value()}); });
}

bool ClientOutcomes::waitFor(int count, int timeoutMillis) const
{
    // More outcomes than count also satisfy the wait, so a test that needs the exact number
    // compares all().
    return waitUntil([&] { return m_outcomes.size() >= count; }, timeoutMillis);
}

MailMessage testMessage(const QString &subject, const QStringList &recipients)
{
    QList<MailAddress> addresses;
    for (const QString &recipient : recipients)
        addresses.append(MailAddress(recipient, QStringLiteral("Recipient")));
    return MailMessage(MailAddress(QStringLiteral("from@example.org"), QStringLiteral("Sender")), addresses, subject,
                       QStringLiteral("Hello"), MailMessage::PlainText);
}
