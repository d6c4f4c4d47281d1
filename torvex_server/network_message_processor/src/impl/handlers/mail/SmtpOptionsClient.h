#pragma once

#include "SmtpClientConfig.h"

class QObject;
class SmtpClient;
class SmtpServerOptions;

namespace network_message_processor_impl {

// The mail client of the request handlers, made from the stored SMTP options: SMTPS when they ask for it, else
// STARTTLS, plain text only when they allow it. It keeps no backup file, since its mails hold codes.
class SmtpOptionsClient
{
public:
    SmtpOptionsClient() = delete;

    static SmtpClientConfig configOf(const SmtpServerOptions &options);
    static SmtpClient *create(const SmtpServerOptions &options, QObject *parent);
};

} // namespace network_message_processor_impl
