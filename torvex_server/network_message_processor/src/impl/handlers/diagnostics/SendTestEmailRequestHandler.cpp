/*
 * Mails a fixed test text to the address in the request and answers from whichever comes first:
 * the client's finished signal, the time-out or a refusal to take the message. The start method
 * connects the client and the timer before it hands the message to the send hold. The three paths
 * meet in answer(), where a flag lets only the first one through.
 */
#include "impl/handlers/diagnostics/SendTestEmailRequestHandler.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "SmtpClient.h"
#include "green_timer/GreenTimer.h"
#include "impl/handlers/mail/SmtpOptionsClient.h"
#include "messages/status_events/SendTestEmailResponse.h"
#include "server/TorvexServer.h"

#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::SendTestEmailResponse;

void SendTestEmailRequestHandler::start()
{
    const SmtpServerOptions options = server()->engine()->serverPropertyEngine()->smtpServerOptions();
    SmtpClient *const client = SmtpOptionsClient::create(options, this);
    // Kept in a member because the time-out runs after start() has returned, when the options and
    // the client pointer are out of reach.
    m_serverHostPort = client->config().hostPortText();
    connect(client, &SmtpClient::mailMessageSendingFinished, this,
            completion(this, &SendTestEmailRequestHandler::onMailMessageSendingFinished));
    auto *const timer = new GreenTimer(this);
    timer->setSingleShot(true);
    connect(timer, &GreenTimer::timeout, this, completion(this, &SendTestEmailRequestHandler::onTimedOut));
    // Started before the message is queued, so the 60000 ms also cover any wait in the send hold.
    timer->startWithInterval(TimeoutMillis);

    const QString &recipient = request().recipientEmailAddress();
    const MailMessage message(MailAddress(options.senderEmail(), options.senderDisplayName()),
                              {MailAddress(recipient, recipient)}, QStringLiteral("Test Email from Torvex server"),
                              QStringLiteral("If you receive this message, it means that SMTP for Torvex server "
                                             "settings are correct."),
                              MailMessage::PlainText);
    SmtpOptionsClient::sendAfterCommit(server()->sendHold(), client, message,
                                       [this] { answer(QStringLiteral("SmtpClient::send failed")); });
}

void SendTestEmailRequestHandler::onMailMessageSendingFinished(const QString &, SmtpClientError error)
{
    // Success and failure share this path: the client's error text is the answer as it stands.
    answer(error.errorText());
}

void SendTestEmailRequestHandler::onTimedOut()
{
    qWarning().noquote() << "SMTP server did not finish the test mail in time:" << m_serverHostPort;
    answer(SmtpClientError(SmtpClientError::ConnectionError).errorText());
}

void SendTestEmailRequestHandler::answer(const QString &errorText)
{
    // The later of the outcome and the time-out may still arrive before the deletion.
    if (m_isAnswered)
        return;
    // Set before finalize(), so that a second outcome arriving during or after that call returns
    // early.
    m_isAnswered = true;
    finalize(new SendTestEmailResponse(request().requestId(), errorText));
}

} // namespace network_message_processor_impl
