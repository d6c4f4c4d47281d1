#pragma once

#include "core/Response.h"
#include "settings/SmtpServerOptions.h"

namespace client_server_protocol {

// The SMTP server options, sent with the account password emptied.
class SmtpServerOptionsResponse final : public Response
{
public:
    SmtpServerOptionsResponse();
    SmtpServerOptionsResponse(qint32 requestId, const ResponseError &error, const SmtpServerOptions &smtpServerOptions);

    static SmtpServerOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const SmtpServerOptions &smtpServerOptions() const { return m_smtpServerOptions; }

private:
    SmtpServerOptions m_smtpServerOptions;
};

} // namespace client_server_protocol
