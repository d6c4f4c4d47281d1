/*
 * Turns stored SMTP options into a mail client and passes messages to that client through the send
 * hold. A caller creates the client first, connects to its signals and then calls
 * sendAfterCommit().
 */
#include "impl/handlers/mail/SmtpOptionsClient.h"

#include "RequestHandler.h"
#include "SmtpClient.h"
#include "TcpSendHold.h"
#include "settings/SmtpServerOptions.h"

#include <QPointer>

namespace network_message_processor_impl {

SmtpClientConfig SmtpOptionsClient::configOf(const SmtpServerOptions &options)
{
    return SmtpClientConfig(options.useSmtpsProtocol() ? SmtpClientConfig::Smtps : SmtpClientConfig::Smtp,
                            options.smtpServerHost(), options.smtpServerPort(), options.userName(),
                            options.password(), options.isUnencryptedSmtpConnectionAllowed());
}

SmtpClient *SmtpOptionsClient::create(const SmtpServerOptions &options, QObject *parent)
{
    return SmtpClient::create(configOf(options), QString(), parent);
}

void SmtpOptionsClient::sendAfterCommit(TcpSendHold *hold, SmtpClient *client, const MailMessage &message,
                                        const std::function<void()> &refused)
{
    // The closure may run after this call has returned, so it holds its own copies of the message
    // and the callback. The QPointer turns null when the client is destroyed.
    hold->deliver([client = QPointer<SmtpClient>(client), message, refused] {
        if (!client)
            return;
        // The client belongs to the handler that mails: a throw ends that handler.
        RequestHandler::completeFor(client, [&] {
            // The refusal callback runs inside completeFor() as well, so a throw from it is
            // treated like one from send().
            if (!client->send(message, QString()))
                refused();
        });
    });
}

} // namespace network_message_processor_impl
