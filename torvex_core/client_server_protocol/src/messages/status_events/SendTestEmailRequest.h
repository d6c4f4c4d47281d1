#pragma once

#include "core/Request.h"

#include <QString>

namespace client_server_protocol {

// Asks the server to send a test mail through its mail settings. The address arrives exactly as the client
// wrote it (it may hold anything, line breaks included): whoever hands it to the mail client checks it first.
// Hand-written: its text prints the request id without the null flag, which no form does.
class SendTestEmailRequest final : public Request
{
public:
    SendTestEmailRequest();
    SendTestEmailRequest(qint32 requestId, const QString &recipientEmailAddress);

    // Unchecked client input.
    const QString &recipientEmailAddress() const { return m_recipientEmailAddress; }

    static SendTestEmailRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QString m_recipientEmailAddress;
};

} // namespace client_server_protocol
