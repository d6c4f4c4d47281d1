/*
 * Changes a password in three steps: the accounts are read and the sender's need for a check is
 * settled, the pool verifies and hashes, and the result is judged against the accounts as they are
 * by then. An Outcome carries the pool's findings back, including the verifier that was checked,
 * so that the last step can tell a current proof from an outdated one. The final decision is made
 * only there; what start finds out merely determines which work the pool has to do.
 */
#include "impl/handlers/users/SetUserPasswordRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "PermissionWatcher.h"
#include "UserEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/handlers/HandlerPasswordWork.h"
#include "impl/handlers/users/UserChange.h"
#include "input_validators/InputValidationResult.h"
#include "input_validators/PasswordInputValidator.h"
#include "messages/accounts/SetUserPasswordResponse.h"
#include "server/TorvexServer.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

namespace network_message_processor_impl {

using client_server_protocol::ResponseError;
using client_server_protocol::SetUserPasswordResponse;

void SetUserPasswordRequestHandler::start()
{
    const User target = server()->engine()->userEngine()->findUserByUserId(request().userId());
    if (target.isNull()) {
        fail(userNotFoundErrorText(request().userId()));
        return;
    }
    const User sender = senderOrFail();
    if (sender.isNull())
        return;
    const bool mustCheck = !PermissionWatcher::isActiveAdministrator(sender);
    // Validity is found now to spare the hashing of an unusable password, but its error is
    // reported only in onOutcome, after the current password was judged. A sender wrong on both
    // counts thus hears of the mismatch.
    const bool isNewPasswordValid = PasswordInputValidator(1).validate(request().newPassword()).isValid();
    const bool isQueued = HandlerPasswordWork::run(
        "password changes", this,
        [target, mustCheck, isNewPasswordValid, current = request().currentPassword(),
         next = request().newPassword()] {
            Outcome outcome;
            if (mustCheck) {
                // Remembers which verifier the check is about, for the comparison with the stored
                // one later.
                outcome.checkedVerifier = target.passwordHash();
                outcome.isCurrentPasswordAccepted = target.checkPassword(current);
                // A wrong current password ends the job before the costly new verifier is made;
                // newVerifier stays empty.
                if (!outcome.isCurrentPasswordAccepted)
                    return outcome;
            }
            if (isNewPasswordValid)
                outcome.newVerifier = PasswordVerifier::fromPassword(next);
            return outcome;
        },
        [](SetUserPasswordRequestHandler *handler, const Outcome &outcome) { handler->onOutcome(outcome); });
    if (!isQueued)
        fail(PasswordVerifierThreadPool::fullText());
}

// A null result means that the request has already been answered, so the caller must return
// without answering again.
User SetUserPasswordRequestHandler::senderOrFail()
{
    const User sender = server()->engine()->userEngine()->findUserByUserId(userId());
    if (sender.isNull())
        fail(userNotFoundErrorText(userId()));
    return sender;
}

// Decides on fresh copies of both accounts. If the job checked verifier A but the account now
// holds B, the proof is void and a sender who is no administrator is refused. A sender who lost
// the role meanwhile is refused too, as no check was made for them.
void SetUserPasswordRequestHandler::onOutcome(const Outcome &outcome)
{
    UserEngine *const users = server()->engine()->userEngine();
    const User target = users->findUserByUserId(request().userId());
    if (target.isNull()) {
        fail(userNotFoundErrorText(request().userId()));
        return;
    }
    const User sender = senderOrFail();
    if (sender.isNull())
        return;
    // Rights or password may have changed while the pool worked: only a check of the password still stored, or
    // an administrator still active, lets the change through.
    const bool isCurrentPasswordProven =
        outcome.isCurrentPasswordAccepted && outcome.checkedVerifier == target.passwordHash();
    const QString mismatchText = QStringLiteral("Provided current password and real current password do not match.");
    if (!PermissionWatcher::isActiveAdministrator(sender) && !isCurrentPasswordProven) {
        fail(mismatchText);
        return;
    }
    // Validated again for the error text, which the job's plain flag did not carry.
    const InputValidationResult validation = PasswordInputValidator(1).validate(request().newPassword());
    if (!validation.isValid()) {
        fail(validation.errorText());
        return;
    }
    // No verifier of a valid password: the check failed before the sender became an administrator.
    if (outcome.newVerifier.isEmpty()) {
        fail(mismatchText);
        return;
    }
    // Built from the account read in this method, so other fields changed during the hashing keep
    // their new values.
    UserChange change(target);
    change.passwordHash = outcome.newVerifier;
    change.properties.m_isUserForcedToChangeItsPassword = false;
    users->updateUser(change.toUser());
    finalize(new SetUserPasswordResponse(request().requestId(), ResponseError(), request().userId()));
}

void SetUserPasswordRequestHandler::fail(const QString &errorText)
{
    finalize(new SetUserPasswordResponse(request().requestId(), ResponseError::commonError(errorText),
                                         request().userId()));
}

} // namespace network_message_processor_impl
