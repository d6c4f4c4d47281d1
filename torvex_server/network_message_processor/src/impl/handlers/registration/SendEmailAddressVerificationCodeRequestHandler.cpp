/*
 * Works asynchronously: start() arms the time-out, runs the checks and takes a slot from the
 * limiter, then sendCode() stores a code and passes the mail to the SMTP client. The outcome comes
 * back through the client's signal, the send callback or the timer. All of these, like the early
 * refusals, end in answer(), which lets only the first one through and gives the slot back.
 */
#include "impl/handlers/registration/SendEmailAddressVerificationCodeRequestHandler.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "SmtpClient.h"
#include "UserEngine.h"
#include "green_timer/GreenTimer.h"
#include "impl/handlers/mail/SmtpOptionsClient.h"
#include "impl/handlers/registration/EmailAddressVerificationDataPool.h"
#include "impl/handlers/registration/VerificationCodeMailLimiter.h"
#include "messages/registration/SendEmailAddressVerificationCodeResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::SendEmailAddressVerificationCodeResponse;

SendEmailAddressVerificationCodeRequestHandler::~SendEmailAddressVerificationCodeRequestHandler()
{
    // For a handler destroyed before it has answered; after an answer the slot is already released
    // and this does nothing.
    releaseMailSlot();
}

void SendEmailAddressVerificationCodeRequestHandler::start()
{
    auto *const timer = new GreenTimer(this);
    timer->setSingleShot(true);
    connect(timer, &GreenTimer::timeout, this, completion(this, &SendEmailAddressVerificationCodeRequestHandler::onTimedOut));
    timer->startWithInterval(TimeoutMillis);
    // Refused requests end here, before the limiter is asked, so they take no slot.
    if (const std::optional<Error> error = refusal()) {
        answer(*error);
        return;
    }
    // Checked before anything is spent on the address: the client would refuse it only once the code is made.
    if (!MailAddress::isPlainAddress(request().emailAddress())) {
        answer(Error::EmailSendingError, QStringLiteral("SmtpClient::send failed"));
        return;
    }
    VerificationCodeMailLimiter *const limiter = VerificationCodeMailLimiter::instance(server());
    if (!limiter->tryStart(request().emailAddress(), peerAddress())) {
        answer(Error::UnspecifiedError, QStringLiteral("Too many verification code requests"));
        return;
    }
    // Set only once tryStart() has succeeded: a request turned away by the limiter must not call
    // finish() for a slot it never got.
    m_limiter = limiter;
    sendCode();
}

std::optional<SendEmailAddressVerificationCodeRequestHandler::Error>
SendEmailAddressVerificationCodeRequestHandler::refusal() const
{
    // The order decides which error is reported: when both the name and the address are in use,
    // the answer is UsernameIsAlreadyInUse.
    Engine *const engine = server()->engine();
    const UserSelfRegistrationOptions options = engine->serverPropertyEngine()->userSelfRegistrationOptions();
    if (!options.isUserSelfRegistrationEnabled())
        return Error::UserSelfRegistrationDisabled;
    if (!options.isEmailVerificationRequired())
        return Error::EmailAddressVerificationDisabled;
    if (!engine->userEngine()->findUserByUserName(request().userName()).isNull())
        return Error::UsernameIsAlreadyInUse;
    if (!engine->userEngine()->findUserByEmailAddress(request().emailAddress()).isNull())
        return Error::EmailAddressIsAlreadyInUse;
    // The stored record is never null: options never set have no host.
    if (engine->serverPropertyEngine()->smtpServerOptions().smtpServerHost().isEmpty())
        return Error::InvalidSmtpServerOptions;
    return std::nullopt;
}

void SendEmailAddressVerificationCodeRequestHandler::sendCode()
{
    const SmtpServerOptions options = server()->engine()->serverPropertyEngine()->smtpServerOptions();
    const QString senderName =
        options.senderDisplayName().isEmpty() ? QStringLiteral("Torvex Server") : options.senderDisplayName();
    // The code is in the pool before the mail leaves, so it can be checked as soon as the mail
    // arrives. Any earlier code for this name or address stops working now, even if this mail then
    // fails.
    const EmailAddressVerificationData entry =
        EmailAddressVerificationDataPool::instance(server())->add(request().userName(), request().emailAddress());
    const MailMessage message(MailAddress(options.senderEmail(), senderName),
                              {MailAddress(request().emailAddress(), request().userName())},
                              QStringLiteral("Email Address Verification Code"),
                              QStringLiteral("Your verification code is: ") + entry.verificationCode,
                              MailMessage::PlainText);
    SmtpClient *const client = SmtpOptionsClient::create(options, this);
    // Connected before the mail is handed over, so that no outcome can be missed.
    connect(client, &SmtpClient::mailMessageSendingFinished, this,
            completion(this, &SendEmailAddressVerificationCodeRequestHandler::onMailMessageSendingFinished));
    SmtpOptionsClient::sendAfterCommit(server()->sendHold(), client, message, [this] {
        answer(Error::EmailSendingError, QStringLiteral("SmtpClient::send failed"));
    });
}

void SendEmailAddressVerificationCodeRequestHandler::onMailMessageSendingFinished(const QString &,
                                                                                 SmtpClientError error)
{
    // Failures of the mail client share one error value, so its own code travels only in the text:
    // value 5 would read "SmtpClient::ErrorCode: 5".
    if (error == SmtpClientError::NoError)
        answer(Error::NoError);
    else
        answer(Error::EmailSendingError, QStringLiteral("SmtpClient::ErrorCode: ") + QString::number(error.value()));
}

// The code stays in the pool after a time-out, so a mail that still arrives is usable until the
// code expires or is replaced.
void SendEmailAddressVerificationCodeRequestHandler::onTimedOut()
{
    answer(Error::TimedOut);
}

void SendEmailAddressVerificationCodeRequestHandler::answer(Error error, const QString &errorString)
{
    // The later of the outcome and the time-out may still arrive before the deletion.
    if (m_isAnswered)
        return;
    m_isAnswered = true;
    // Released with the answer and not left to the destructor, which may run later and would keep
    // the slot taken until then.
    releaseMailSlot();
    finalize(new SendEmailAddressVerificationCodeResponse(request().requestId(), error, errorString));
}

void SendEmailAddressVerificationCodeRequestHandler::releaseMailSlot()
{
    // The QPointer becomes null by itself if the limiter is destroyed first, and it is null when
    // no slot was taken.
    if (m_limiter)
        m_limiter->finish();
    // Makes a second call harmless: answer() and the destructor both come through here, but
    // finish() must run once per slot.
    m_limiter.clear();
}

} // namespace network_message_processor_impl
