#pragma once

#include "SmtpClient.h"
#include "impl/MailQueueItem.h"

#include <QList>

#include <optional>

namespace email_kit_impl {

class SmtpMailSender;
class SmtpSocket;

// The queue behind SmtpClient: mail goes out one message at a time over the socket's session. A transient
// loss of the session puts the message in flight back at the front; a final failure reports every queued
// message with it, and every later one too. Mail still queued at destruction goes to the backup file.
class SmtpClientImpl : public SmtpClient
{
    Q_OBJECT

public:
    SmtpClientImpl(const SmtpClientConfig &config, const QString &sessionName, const SmtpClientTimeouts &timeouts,
                   QObject *parent);
    ~SmtpClientImpl() override;

    const SmtpClientConfig &config() const override { return m_config; }
    const QString &sessionName() const override { return m_sessionName; }
    bool send(const MailMessage &message, const QString &mailTag) override;

    // The backup file of a session name: the name followed by ".mail.backup".
    static QString backupFilePath(const QString &sessionName);
    // Writes the queue to the session's backup file, replacing it atomically; nothing for an empty queue or name.
    static void backupMailMessages(const QString &sessionName, const QList<MailQueueItem> &queue);
    // Reads and removes the session's backup file; an empty list, and the file kept, when it cannot be read.
    static QList<MailQueueItem> restoreMailMessages(const QString &sessionName);

private:
    void sendNextMessage();
    void onMailSenderStateChanged();
    void onSocketStateChanged();
    void discardMailSender();
    void failQueue(SmtpClientError error);

    SmtpClientConfig m_config;
    QString m_sessionName;
    QList<MailQueueItem> m_queue;
    MailQueueItem m_currentItem;
    SmtpSocket *m_socket = nullptr;
    SmtpMailSender *m_mailSender = nullptr;
    // Set once the session has failed for good; later mail is reported with it.
    std::optional<SmtpClientError> m_finalError;
};

} // namespace email_kit_impl
