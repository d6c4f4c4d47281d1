/*
 * Replaces a stored password with a generated one by way of the password pool. The same refusal
 * check runs before the job is queued and again when its verifier arrives, and only then is the
 * account written. The clear password is held by the job and its callback until the answer, while
 * the account receives just the verifier.
 */
#include "impl/handlers/users/ForceUserToChangeItsPasswordRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/handlers/HandlerPasswordWork.h"
#include "impl/handlers/users/TemporaryPassword.h"
#include "impl/handlers/users/UserChange.h"
#include "messages/directory_options/ForceUserToChangeItsPasswordResponse.h"
#include "server/TorvexServer.h"
#include "settings/DirectoryServerOptions.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

namespace network_message_processor_impl {

using client_server_protocol::ForceUserToChangeItsPasswordResponse;
using client_server_protocol::ResponseError;

void ForceUserToChangeItsPasswordRequestHandler::start()
{
    const QString refusal = refusalText();
    if (!refusal.isEmpty()) {
        fail(refusal);
        return;
    }
    const QString temporaryPassword = newTemporaryPassword();
    // Both lambdas hold their own copy of the temporary password: the first turns it into the
    // verifier, the second hands it on for the answer, since it cannot be recovered from the
    // verifier.
    const bool isQueued = HandlerPasswordWork::run(
        "password resets", this, [temporaryPassword] { return PasswordVerifier::fromPassword(temporaryPassword); },
        [temporaryPassword](ForceUserToChangeItsPasswordRequestHandler *handler, const QString &verifier) {
            handler->onVerifierMade(temporaryPassword, verifier);
        });
    if (!isQueued)
        fail(PasswordVerifierThreadPool::fullText());
}

QString ForceUserToChangeItsPasswordRequestHandler::refusalText() const
{
    Engine *const engine = server()->engine();
    // This check stands first, so while the directory server is enabled an unknown id gets the
    // directory's refusal and not the text for a missing user.
    if (engine->serverPropertyEngine()->directoryServerOptions().isDirectoryServerEnabled())
        return QStringLiteral("User password reset is not available when using Directory Server");
    if (engine->userEngine()->findUserByUserId(request().userId()).isNull())
        return userNotFoundErrorText(request().userId());
    return QString();
}

void ForceUserToChangeItsPasswordRequestHandler::onVerifierMade(const QString &temporaryPassword,
                                                                const QString &verifier)
{
    // The directory may have been switched on, or the account deleted, while the pool worked.
    const QString refusal = refusalText();
    if (!refusal.isEmpty()) {
        fail(refusal);
        return;
    }
    UserEngine *const users = server()->engine()->userEngine();
    // The account is read anew here and not carried over from start, so that changes made to its
    // other fields during the hashing are not overwritten with old values.
    UserChange change(users->findUserByUserId(request().userId()));
    change.passwordHash = verifier;
    // The flag goes into the same update as the verifier, so the temporary password is not stored
    // without the demand to change it.
    change.properties.m_isUserForcedToChangeItsPassword = true;
    users->updateUser(change.toUser());
    finalize(new ForceUserToChangeItsPasswordResponse(request().requestId(), ResponseError(), request().userId(),
                                                      temporaryPassword));
}

void ForceUserToChangeItsPasswordRequestHandler::fail(const QString &errorText)
{
    // An error still names the account asked for, but its password is empty: a temporary password
    // is given out only after it has been stored.
    finalize(new ForceUserToChangeItsPasswordResponse(request().requestId(), ResponseError::commonError(errorText),
                                                      request().userId(), QString()));
}

} // namespace network_message_processor_impl
