#include "impl/handlers/mail/SmtpOptionsClient.h"

#include "SmtpClient.h"
#include "settings/SmtpServerOptions.h"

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

} // namespace network_message_processor_impl
