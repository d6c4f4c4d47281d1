#pragma once

#include "SmtpClientConfig.h"

#include <functional>

class MailMessage;
class QObject;
class SmtpClient;
class SmtpServerOptions;
class TcpSendHold;

namespace network_message_processor_impl {

// The mail client of the request handlers, made from the stored SMTP options: SMTPS when they ask for it, else
// STARTTLS, plain text only when they allow it. It keeps no backup file, since its mails hold codes.
class SmtpOptionsClient
{
public:
    SmtpOptionsClient() = delete;

    static SmtpClientConfig configOf(const SmtpServerOptions &options);
    static SmtpClient *create(const SmtpServerOptions &options, QObject *parent);
    // Queues the message once the turn's writes are stored, as every frame of the turn waits for them; refused
    // runs when the client does not take it. Nothing runs once the client is gone; a throw ends the request
    // handler that owns the client.
    static void sendAfterCommit(TcpSendHold *hold, SmtpClient *client, const MailMessage &message,
                                const std::function<void()> &refused);
};

} // namespace network_message_processor_impl
