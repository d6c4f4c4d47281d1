#pragma once

#include "SmtpClientError.h"
#include "impl/RequestHandlerOf.h"
#include "messages/status_events/SendTestEmailRequest.h"

namespace network_message_processor_impl {

// Sends the test mail through the stored SMTP options and answers the mail client's outcome as text. The client
// keeps retrying a server that stalls, so the handler gives up on its own after a minute.
class SendTestEmailRequestHandler : public RequestHandlerOf<client_server_protocol::SendTestEmailRequest>
{
    Q_OBJECT

public:
    static constexpr qint64 TimeoutMillis = 60000;

    using RequestHandlerOf::RequestHandlerOf;

    void start() override;

private slots:
    void onMailMessageSendingFinished(const QString &mailTag, SmtpClientError error);
    void onTimedOut();

private:
    void answer(const QString &errorText);

    QString m_serverHostPort;
    bool m_isAnswered = false;
};

} // namespace network_message_processor_impl
