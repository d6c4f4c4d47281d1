#pragma once

#include "SmtpClientError.h"
#include "impl/RequestHandlerOf.h"
#include "messages/registration/SendEmailAddressVerificationCodeError.h"
#include "messages/registration/SendEmailAddressVerificationCodeRequest.h"

#include <QPointer>

#include <optional>

namespace network_message_processor_impl {

class VerificationCodeMailLimiter;

// Mails a new verification code for a user name to an address, before login, when self-registration needs one.
// The address must be one the mail client takes, and the mails are rationed; the answer is the mail client's
// outcome, or TimedOut after 15 seconds.
class SendEmailAddressVerificationCodeRequestHandler
    : public RequestHandlerOf<client_server_protocol::SendEmailAddressVerificationCodeRequest>
{
    Q_OBJECT

public:
    using Error = client_server_protocol::SendEmailAddressVerificationCodeError;

    static constexpr qint64 TimeoutMillis = 15000;

    using RequestHandlerOf::RequestHandlerOf;
    ~SendEmailAddressVerificationCodeRequestHandler() override;

    void start() override;

private slots:
    void onMailMessageSendingFinished(const QString &mailTag, SmtpClientError error);
    void onTimedOut();

private:
    // The first check of the request that fails, or nothing when the code may be mailed.
    std::optional<Error> refusal() const;
    void sendCode();
    void answer(Error error, const QString &errorString = QString());
    void releaseMailSlot();

    // Set while this handler's mail counts as in flight.
    QPointer<VerificationCodeMailLimiter> m_limiter;
    bool m_isAnswered = false;
};

} // namespace network_message_processor_impl
