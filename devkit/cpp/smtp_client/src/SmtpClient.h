#pragma once

#include "MailMessage.h"
#include "SmtpClientConfig.h"
#include "SmtpClientError.h"
#include "SmtpClientTimeouts.h"

#include <QObject>

// Sends mail through one SMTP server, one message at a time over a session it keeps open by itself.
// Lives on its parent's thread; a receiver of the signal must not delete the client synchronously.
class SmtpClient : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual const SmtpClientConfig &config() const = 0;
    // Names the backup file of mail still unsent when the client is destroyed; empty: no backup.
    virtual const QString &sessionName() const = 0;
    // Queues the message; true means only that it was queued, the outcome comes with
    // mailMessageSendingFinished, exactly once per queued message unless the client is destroyed first.
    virtual bool send(const MailMessage &message, const QString &mailTag) = 0;

    // Connects on its own at the next turn of the event loop, whether or not mail is waiting.
    static SmtpClient *create(const SmtpClientConfig &config, const QString &sessionName, QObject *parent,
                              const SmtpClientTimeouts &timeouts = SmtpClientTimeouts());

Q_SIGNALS:
    void mailMessageSendingFinished(const QString &mailTag, SmtpClientError error);
};
