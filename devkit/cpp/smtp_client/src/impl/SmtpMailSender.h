#pragma once

#include "impl/MailQueueItem.h"
#include "impl/SmtpLine.h"

#include <QObject>

namespace email_kit_impl {

class SmtpSocket;

// Carries one mail over a ready session: MAIL FROM, RCPT TO for each recipient, DATA and the content. After a
// rejected step it resets the transaction with RSET before it reports the failure, so that the next mail
// starts clean on the same session.
class SmtpMailSender : public QObject
{
    Q_OBJECT

public:
    enum State {
        Idle = 0,
        SendingMailFrom = 1,
        WaitingForMailFromReply = 2,
        SendingRcptTo = 3,
        WaitingForRcptToReply = 4,
        SendingData = 5,
        WaitingForDataReply = 6,
        SendingContent = 7,
        WaitingForContentReply = 8,
        Sent = 9,
        Failed = 10,
        SendingReset = 11,
        WaitingForResetReply = 12,
    };
    Q_ENUM(State)

    // Writes MAIL FROM at once.
    SmtpMailSender(SmtpSocket *socket, const MailQueueItem &item, QObject *parent);

    State state() const { return m_state; }
    const MailQueueItem &item() const { return m_item; }
    // The server has rejected a step: the outcome is a failure, whatever happens to the session now.
    bool isRejected() const;
    // After Failed: whether the reset was accepted, so that the session can carry the next mail.
    bool isSessionReusable() const { return m_isSessionReusable; }

Q_SIGNALS:
    void stateChanged();

public Q_SLOTS:
    void onNewSmtpLine(const email_kit_impl::SmtpLine &line);
    void setState(email_kit_impl::SmtpMailSender::State state);

private:
    void reject(const char *logText, int code);

    SmtpSocket *m_socket;
    State m_state = Idle;
    MailQueueItem m_item;
    int m_recipientIndex = 0;
    bool m_isSessionReusable = false;
};

} // namespace email_kit_impl
