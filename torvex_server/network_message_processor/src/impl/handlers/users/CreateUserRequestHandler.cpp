/*
 * Creates an account in two stages with a pool job between them. The first stage refuses a bad
 * name or password before any hashing is paid for, then queues the making of the verifier. The
 * second runs with the finished verifier, stores the account and answers with it. Each refusal
 * goes through fail and returns at once, so that the request gets a single answer.
 */
#include "impl/handlers/users/CreateUserRequestHandler.h"

#include "Engine.h"
#include "TorvexUserNameInputValidator.h"
#include "UserEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/handlers/HandlerPasswordWork.h"
#include "input_validators/InputValidationResult.h"
#include "input_validators/PasswordInputValidator.h"
#include "messages/accounts/CreateUserResponse.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

namespace network_message_processor_impl {

using client_server_protocol::CreateUserResponse;
using client_server_protocol::ResponseError;

void CreateUserRequestHandler::start()
{
    const QString nameError = userNameErrorText();
    if (!nameError.isEmpty()) {
        fail(nameError);
        return;
    }
    const InputValidationResult password = PasswordInputValidator(1).validate(request().password());
    if (!password.isValid()) {
        fail(password.errorText());
        return;
    }
    // The job owns a copy of the password and returns only the verifier, so it needs nothing from
    // the handler while it runs. A job that was not queued makes no verifier, hence the answer
    // given here.
    const bool isQueued = HandlerPasswordWork::run(
        "created users", this, [password = request().password()] { return PasswordVerifier::fromPassword(password); },
        [](CreateUserRequestHandler *handler, const QString &verifier) { handler->onVerifierMade(verifier); });
    if (!isQueued)
        fail(PasswordVerifierThreadPool::fullText());
}

QString CreateUserRequestHandler::userNameErrorText() const
{
    const InputValidationResult result =
        TorvexUserNameInputValidator(server()->engine(), nullptr).validate(request().userName());
    return result.isValid() ? QString() : result.errorText();
}

void CreateUserRequestHandler::onVerifierMade(const QString &verifier)
{
    const QString nameError = userNameErrorText();
    if (!nameError.isEmpty()) {
        fail(nameError);
        return;
    }
    UserEngine *const users = server()->engine()->userEngine();
    const qint64 newUserId = users->nextUserId();
    const qint64 now = ServerClock::utcMillis();
    // One clock reading serves as both creation and modification time, so a new account starts
    // with the two equal.
    users->createUser(User(newUserId, request().userName(), verifier, UserStatus::Active, false,
                           request().userProperties(), now, now));
    // Reading the account back tells whether it was stored: null becomes an error, otherwise the
    // answer carries the engine's account and not the request's fields.
    const User created = users->findUserByUserId(newUserId);
    if (created.isNull()) {
        fail(QStringLiteral("Cannot create user"));
        return;
    }
    finalize(new CreateUserResponse(request().requestId(), ResponseError(), created));
}

void CreateUserRequestHandler::fail(const QString &errorText)
{
    finalize(new CreateUserResponse(request().requestId(), ResponseError::commonError(errorText), User()));
}

} // namespace network_message_processor_impl
