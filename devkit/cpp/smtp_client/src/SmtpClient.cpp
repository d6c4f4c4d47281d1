/*
 * Creates the concrete client behind the abstract SmtpClient interface, so callers need not
 * include the implementation's header.
 */
#include "SmtpClient.h"

#include "impl/SmtpClientImpl.h"

SmtpClient *SmtpClient::create(const SmtpClientConfig &config, const QString &sessionName, QObject *parent,
                               const SmtpClientTimeouts &timeouts)
{
    return new email_kit_impl::SmtpClientImpl(config, sessionName, timeouts, parent);
}
