/*
 * Queues mail and feeds it to one sender at a time whenever the socket is ready. Both the socket's
 * and the sender's state changes lead back to sendNextMessage(), which starts the next message or
 * does nothing. A message is held in the queue or, while it is being sent, in m_currentItem, and
 * its outcome goes out as a signal with its tag. The constructor fills the queue from the backup
 * file and the destructor writes what is left of it.
 */
#include "impl/SmtpClientImpl.h"

#include "impl/MailBackupCodec.h"
#include "impl/MailMessageCheck.h"
#include "impl/SmtpMailSender.h"
#include "impl/SmtpSocket.h"

#include <QFile>
#include <QSaveFile>
#include <QtDebug>

#include <sys/stat.h>

namespace email_kit_impl {

SmtpClientImpl::SmtpClientImpl(const SmtpClientConfig &config, const QString &sessionName,
                               const SmtpClientTimeouts &timeouts, QObject *parent)
    : SmtpClient(parent)
    , m_config(config)
    , m_sessionName(sessionName)
{
    qRegisterMetaType<SmtpClientError>();
    m_socket = new SmtpSocket(config, timeouts, this);
    m_queue = restoreMailMessages(sessionName);
    connect(m_socket, &SmtpSocket::stateChanged, this, &SmtpClientImpl::onSocketStateChanged);
}

SmtpClientImpl::~SmtpClientImpl()
{
    backupMailMessages(m_sessionName, m_queue);
    // Cut off first, so that state changes during the socket's deletion do not call back into this
    // half-destroyed object.
    m_socket->disconnect(this);
    // The sender keeps a plain pointer to the socket, so it goes first.
    delete m_mailSender;
    // Says QUIT when the session was ready.
    delete m_socket;
}

// False means the mail was not taken and no outcome signal follows for its tag. True means it was
// queued or its failure is already posted.
bool SmtpClientImpl::send(const MailMessage &message, const QString &mailTag)
{
    if (message.isNull()) {
        qWarning() << "Mail message is null";
        return false;
    }
    if (m_config.isNull()) {
        qCritical() << "SMTP config is is null";
        return false;
    }
    const QString refusedField = MailMessageCheck::refusedField(message);
    if (!refusedField.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Mail message refused, invalid field: ") + refusedField;
        return false;
    }
    if (m_finalError) {
        // Reported a turn later, as any outcome is: the caller has not connected to the result yet, maybe.
        const SmtpClientError error = *m_finalError;
        QMetaObject::invokeMethod(
                this, [this, mailTag, error] { Q_EMIT mailMessageSendingFinished(mailTag, error); },
                Qt::QueuedConnection);
        return true;
    }
    m_queue.append(MailQueueItem(message, mailTag));
    sendNextMessage();
    return true;
}

void SmtpClientImpl::sendNextMessage()
{
    // Callers need not check anything: without a ready session, with a sender still at work or
    // with an empty queue this does nothing.
    if (m_socket->state() != SmtpSocket::Ready || m_mailSender || m_queue.isEmpty())
        return;
    m_currentItem = m_queue.takeFirst();
    m_mailSender = new SmtpMailSender(m_socket, m_currentItem, this);
    connect(m_mailSender, &SmtpMailSender::stateChanged, this, &SmtpClientImpl::onMailSenderStateChanged);
}

void SmtpClientImpl::onMailSenderStateChanged()
{
    const SmtpMailSender::State state = m_mailSender->state();
    if (state != SmtpMailSender::Sent && state != SmtpMailSender::Failed)
        return;
    const bool isSessionReusable = state == SmtpMailSender::Sent || m_mailSender->isSessionReusable();
    // The sender is still set during this signal, so a receiver that calls send() only appends to
    // the queue; the call to sendNextMessage() below picks that mail up.
    Q_EMIT mailMessageSendingFinished(m_currentItem.m_mailTag, state == SmtpMailSender::Sent
                                                                       ? SmtpClientError::NoError
                                                                       : SmtpClientError::SmtpServerError);
    m_currentItem = MailQueueItem();
    discardMailSender();
    if (isSessionReusable)
        sendNextMessage();
    else
        m_socket->closeAsTransient();
}

void SmtpClientImpl::onSocketStateChanged()
{
    if (m_socket->state() == SmtpSocket::Ready) {
        sendNextMessage();
        return;
    }
    if (m_mailSender) {
        // The sender's state decides what becomes of its mail, so it is read before the sender is
        // discarded. A rejected mail is reported and not tried again, a sent one is not repeated,
        // and one cut off in between returns to the front, ahead of later mail.
        const bool isRejected = m_mailSender->isRejected();
        const bool isSent = m_mailSender->state() == SmtpMailSender::Sent;
        const MailQueueItem item = m_currentItem;
        m_currentItem = MailQueueItem();
        discardMailSender();
        if (isRejected)
            Q_EMIT mailMessageSendingFinished(item.m_mailTag, SmtpClientError::SmtpServerError);
        else if (!isSent)
            m_queue.prepend(item);
    }
    const SmtpSocketError error = m_socket->lastError();
    // Without an error, or with a recoverable one, the queue is kept for the next time the socket
    // is ready.
    if (error.isNull() || error.isRecoverable())
        return;
    failQueue(error.toClientError());
}

// Called from inside the sender's own notification, so it is deleted later and cut off at once.
void SmtpClientImpl::discardMailSender()
{
    // Both directions are cut, because the object lives on until the event loop deletes it: it
    // would otherwise take the replies meant for the next sender as its own.
    disconnect(m_socket, nullptr, m_mailSender, nullptr);
    m_mailSender->disconnect(this);
    m_mailSender->deleteLater();
    m_mailSender = nullptr;
}

void SmtpClientImpl::failQueue(SmtpClientError error)
{
    // Set before the signals, so that a receiver calling send() gets this error instead of filling
    // the queue again.
    m_finalError = error;
    // The loop runs over a list of its own, and the emptied member leaves none of these reported
    // messages for the backup.
    const QList<MailQueueItem> queue = std::exchange(m_queue, {});
    for (const MailQueueItem &item : queue)
        Q_EMIT mailMessageSendingFinished(item.m_mailTag, error);
}

QString SmtpClientImpl::backupFilePath(const QString &sessionName)
{
    return sessionName + QStringLiteral(".mail.backup");
}

void SmtpClientImpl::backupMailMessages(const QString &sessionName, const QList<MailQueueItem> &queue)
{
    if (queue.isEmpty() || sessionName.isEmpty())
        return;
    const QString path = backupFilePath(sessionName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCritical().noquote() << QStringLiteral("Failed to create SMTP backup file: ") + path;
        return;
    }
    const QByteArray bytes = MailBackupCodec::toArgList(queue).toByteArray();
    qInfo().noquote() << QStringLiteral("Backupping ") + QString::number(queue.size())
            + QStringLiteral(" messages for session: ") + sessionName;
    // Mail holds private text: only the owner may read the file, from its first byte on.
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0 || file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        qCritical().noquote() << QStringLiteral("Failed to write SMTP backup file: ") + path;
    }
}

QList<MailQueueItem> SmtpClientImpl::restoreMailMessages(const QString &sessionName)
{
    if (sessionName.isEmpty())
        return {};
    const QString path = backupFilePath(sessionName);
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical().noquote() << QStringLiteral("Failed to open SMTP backup file: ") + path;
        return {};
    }
    const QByteArray bytes = file.readAll();
    file.close();
    ArgList list;
    QList<MailQueueItem> items;
    if (!ArgList::fromByteArray(bytes, &list) || !MailBackupCodec::fromArgList(list, &items)) {
        qCritical().noquote() << QStringLiteral("Failed to parse serialized SMTP backup: ") + path;
        return {};
    }
    // Mail whose file cannot be removed is not taken over, since the same file could be restored
    // again by a later session and its mail sent twice.
    if (!file.remove()) {
        qCritical().noquote() << QStringLiteral("Failed to remove SMTP backup: ") + path;
        return {};
    }
    qInfo().noquote() << QStringLiteral("Restored ") + QString::number(items.size())
            + QStringLiteral(" messages from previous session: ") + sessionName;
    return items;
}

} // namespace email_kit_impl
