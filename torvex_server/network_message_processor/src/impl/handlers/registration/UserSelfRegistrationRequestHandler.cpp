#include "impl/handlers/registration/UserSelfRegistrationRequestHandler.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "TorvexUserNameInputValidator.h"
#include "UserEngine.h"
#include "impl/handlers/HandlerPasswordWork.h"
#include "impl/handlers/registration/EmailAddressVerificationDataPool.h"
#include "input_validators/PasswordInputValidator.h"
#include "input_validators/PasswordStrength.h"
#include "messages/registration/UserSelfRegistrationResponse.h"
#include "server/TorvexServer.h"
#include "sessions/LoginThrottle.h"
#include "services/ServerClock.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

namespace network_message_processor_impl {

using client_server_protocol::UserSelfRegistrationResponse;

void UserSelfRegistrationRequestHandler::start()
{
    UserProperties properties;
    if (const std::optional<Error> error = refusal(&properties)) {
        answer(*error);
        return;
    }
    // The verifier is password work like a login's: one per connection at a time, and within the throttle's
    // allowance of the address.
    m_attempt = server()->loginThrottle()->tryBegin("Self-registration", request().userName(), peerAddress(),
                                                    requester());
    if (m_attempt.isNull()) {
        answer(Error::UnspecifiedError);
        return;
    }
    // Argon2 takes tens of milliseconds: the main thread goes on serving others meanwhile.
    const bool isQueued = HandlerPasswordWork::run(
        "self-registrations", this, [password = request().password()] { return PasswordVerifier::fromPassword(password); },
        [properties](UserSelfRegistrationRequestHandler *handler, const QString &verifier) {
            handler->onVerifierReady(verifier, properties);
        });
    if (!isQueued) {
        m_attempt.cancel();
        answer(Error::UnspecifiedError);
        return;
    }
    // A client that leaves takes its queued verifier with it.
    if (QObject *const client = requester())
        connect(client, &QObject::destroyed, this, [this] {
            // Null once the verifier is in and the answer under way.
            if (m_attempt.isNull())
                return;
            m_attempt.cancel();
            answer(Error::UnspecifiedError);
        });
}

std::optional<UserSelfRegistrationRequestHandler::Error> UserSelfRegistrationRequestHandler::refusal(
    UserProperties *properties) const
{
    const UserSelfRegistrationOptions options = server()->engine()->serverPropertyEngine()->userSelfRegistrationOptions();
    if (!options.isUserSelfRegistrationEnabled())
        return Error::UserSelfRegistrationDisabled;
    if (!isUserNameValid())
        return Error::InvalidUserName;
    if (!PasswordInputValidator(PasswordStrength::VeryWeak).validate(request().password()).isValid())
        return Error::InvalidPassword;
    if (options.isEmailVerificationRequired()) {
        const EmailAddressVerificationData entry =
            EmailAddressVerificationDataPool::instance(server())->find(request().userName());
        if (!entry.matches(request().userName(), request().emailAddress(), request().verificationCode()))
            return Error::EmailAddressVerificationFailed;
        properties->setEmailAddress(request().emailAddress());
    }
    return std::nullopt;
}

bool UserSelfRegistrationRequestHandler::isUserNameValid() const
{
    return TorvexUserNameInputValidator(server()->engine(), nullptr).validate(request().userName()).isValid();
}

void UserSelfRegistrationRequestHandler::onVerifierReady(const QString &passwordVerifier,
                                                         const UserProperties &properties)
{
    // A registration is no guess at a password: it ends without counting.
    m_attempt.cancel();
    // Another registration may have taken the name while the verifier was made.
    if (!isUserNameValid()) {
        answer(Error::InvalidUserName);
        return;
    }
    UserEngine *const userEngine = server()->engine()->userEngine();
    const qint64 userId = userEngine->nextUserId();
    const qint64 now = ServerClock::utcMillis();
    userEngine->createUser(
        User(userId, request().userName(), passwordVerifier, UserStatus::Active, false, properties, now, now));
    answer(userEngine->findUserByUserId(userId).isNull() ? Error::CannotCreateUserInDatabase : Error::NoError);
}

void UserSelfRegistrationRequestHandler::answer(Error error)
{
    finalize(new UserSelfRegistrationResponse(request().requestId(), error));
}

} // namespace network_message_processor_impl
