#pragma once

#include "core/Response.h"

#include <QString>

namespace client_server_protocol {

// The outcome of a test mail: an empty error text when the mail went out, else the mail client's failure text.
// A failed mail is an ordinary answer, so the error item is never written and always reads as NoError.
class SendTestEmailResponse final : public Response
{
public:
    SendTestEmailResponse();
    SendTestEmailResponse(qint32 requestId, const QString &errorText);

    const QString &errorText() const { return m_errorText; }

    static SendTestEmailResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QString m_errorText;
};

} // namespace client_server_protocol
