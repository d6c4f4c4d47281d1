/*
 * Runs one mail transaction as a state machine driven by the server's replies. setState() writes
 * the command of a Sending state and moves on to the matching Waiting state; onNewSmtpLine()
 * checks the reply code there and picks the next step. A refused step goes through RSET to Failed,
 * an accepted content to Sent, and both end the work.
 */
#include "impl/SmtpMailSender.h"

#include "impl/MailContentComposer.h"
#include "impl/SmtpSocket.h"

#include <QtDebug>

namespace email_kit_impl {

SmtpMailSender::SmtpMailSender(SmtpSocket *socket, const MailQueueItem &item, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_item(item)
{
    connect(socket, &SmtpSocket::newSmtpLine, this, &SmtpMailSender::onNewSmtpLine);
    setState(SendingMailFrom);
}

bool SmtpMailSender::isRejected() const
{
    // Failed counts too, since the reply handling enters it only after a reset.
    return m_state == SendingReset || m_state == WaitingForResetReply || m_state == Failed;
}

void SmtpMailSender::setState(State state)
{
    if (state == m_state)
        return;
    // A Sending state lasts only while its command is written. Receivers of stateChanged() already
    // find the Waiting state, or Sent or Failed.
    m_state = state;
    const MailMessage &message = m_item.m_message;
    switch (state) {
    case SendingMailFrom:
        m_socket->write(QStringLiteral("MAIL FROM: <%1>\r\n").arg(message.sender().address()).toLatin1());
        m_state = WaitingForMailFromReply;
        break;
    case SendingRcptTo:
        m_socket->write(QStringLiteral("RCPT TO: <%1>\r\n")
                                .arg(message.recipients().at(m_recipientIndex).address())
                                .toLatin1());
        // Counts the recipients named so far. With two of them it is 1 after the first command, so
        // an accepted reply leads to another RCPT TO; at 2 it leads to DATA.
        ++m_recipientIndex;
        m_state = WaitingForRcptToReply;
        break;
    case SendingData:
        m_socket->write(QByteArrayLiteral("DATA\r\n"));
        m_state = WaitingForDataReply;
        break;
    case SendingContent:
        m_socket->write(MailContentComposer::compose(message), SmtpSocket::ReplyWait::Content);
        m_state = WaitingForContentReply;
        break;
    case SendingReset:
        m_socket->write(QByteArrayLiteral("RSET\r\n"));
        m_state = WaitingForResetReply;
        break;
    case Sent:
    case Failed:
        break;
    case Idle:
    case WaitingForMailFromReply:
    case WaitingForRcptToReply:
    case WaitingForDataReply:
    case WaitingForContentReply:
    case WaitingForResetReply:
        return;
    }
    Q_EMIT stateChanged();
}

void SmtpMailSender::onNewSmtpLine(const SmtpLine &line)
{
    // A reply of several lines is judged once, by its last line; acting on each would advance the
    // state too early.
    if (!line.m_isLast)
        return;
    switch (m_state) {
    case WaitingForMailFromReply:
        if (line.m_code == 250)
            setState(SendingRcptTo);
        else
            reject("SMTP Server MAIL FROM command failed, code:", line.m_code);
        break;
    case WaitingForRcptToReply:
        if (line.m_code == 250)
            setState(m_recipientIndex < m_item.m_message.recipients().size() ? SendingRcptTo : SendingData);
        else
            reject("SMTP Server RECEIPT TO command failed, code:", line.m_code);
        break;
    case WaitingForDataReply:
        if (line.m_code == 354)
            setState(SendingContent);
        else
            reject("SMTP Server DATA command failed, code:", line.m_code);
        break;
    case WaitingForContentReply:
        if (line.m_code == 250)
            setState(Sent);
        else
            reject("SMTP Server CONTENT sending failed, code:", line.m_code);
        break;
    case WaitingForResetReply:
        // Set before setState(), because the receiver of stateChanged() reads it to decide whether
        // the session carries the next mail. The mail itself has failed either way.
        m_isSessionReusable = line.m_code == 250;
        if (!m_isSessionReusable)
            qInfo() << "SMTP Server RSET command failed, code:" << line.m_code;
        setState(Failed);
        break;
    default:
        break;
    }
}

void SmtpMailSender::reject(const char *logText, int code)
{
    // Only the rejected step's code is logged here; the failure is reported once the RSET has been
    // answered.
    qInfo() << logText << code;
    setState(SendingReset);
}

} // namespace email_kit_impl
