#pragma once

#include "core/Request.h"
#include "settings/SmtpServerOptions.h"

namespace client_server_protocol {

// Replaces the SMTP server options.
class SetSmtpServerOptionsRequest final : public Request
{
public:
    SetSmtpServerOptionsRequest();
    SetSmtpServerOptionsRequest(qint32 requestId, const SmtpServerOptions &smtpServerOptions);

    static SetSmtpServerOptionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const SmtpServerOptions &smtpServerOptions() const { return m_smtpServerOptions; }

private:
    SmtpServerOptions m_smtpServerOptions;
};

} // namespace client_server_protocol
