/*
 * Creates an administrator or changes a user's password, as the command line asks, by writing
 * through the engine's UserEngine. Both commands take the same path: validate the input, compute
 * the password verifier, write the user, commit, and log success last. A failure at any check is
 * logged as a warning and returned as false, which execute ignores.
 */
#include "CommandLineArgsHandler.h"

#include "Engine.h"
#include "TorvexUserNameInputValidator.h"
#include "UserEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "input_validators/PasswordInputValidator.h"

#include <QDateTime>
#include <QDebug>

#include <utility>

namespace {

constexpr int PasswordStrengthCheck = 1;

InputValidationResult validatePassword(const QString &password)
{
    return PasswordInputValidator(PasswordStrengthCheck).validate(password);
}

// The verifier is computed on the password pool; start-up waits for it.
QString verifierOf(const QString &password)
{
    // The pool works on lists, so a single password goes in as a list of one; value(0) gives an
    // empty string if no verifier comes back, where at(0) would be out of range.
    return PasswordVerifierThreadPool::verifiersOf({password}).value(0);
}

} // namespace

CommandLineArgsHandler::CommandLineArgsHandler(const CommandLineArgs &args, Commit commit)
    : m_args(args)
    , m_commit(std::move(commit))
{
}

void CommandLineArgsHandler::execute(Engine *engine)
{
    // The two commands don't exclude each other here; it is CommandLineArgsParser that refuses a
    // command line with both.
    if (m_args.m_isCreateAdmin)
        executeCreateAdminCommand(engine);
    if (m_args.m_isChangePassword)
        executeUpdateUserPasswordCommand(engine);
}

bool CommandLineArgsHandler::executeCreateAdminCommand(Engine *engine) const
{
    const QString failure = QStringLiteral("Failed to create user with admin rights. ");
    const InputValidationResult nameResult = TorvexUserNameInputValidator(engine, nullptr).validate(m_args.m_userName);
    if (!nameResult.isValid()) {
        qWarning() << failure + nameResult.errorText();
        return false;
    }
    const InputValidationResult passwordResult = validatePassword(m_args.m_password);
    if (!passwordResult.isValid()) {
        qWarning() << failure + passwordResult.errorText();
        return false;
    }

    UserProperties properties;
    properties.m_nickname = QStringLiteral("Administrator ") + m_args.m_userName;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    UserEngine *userEngine = engine->userEngine();
    // The verifier is computed only after both checks have passed, so rejected input never reaches
    // the password pool. The creation and update times share one reading of the clock and start
    // out equal.
    userEngine->createUser(User(userEngine->nextUserId(), m_args.m_userName, verifierOf(m_args.m_password),
                                UserStatus(UserStatus::Active), true, properties, now, now));
    if (!commitAccount(failure))
        return false;
    qInfo() << QStringLiteral("Admin account created. Username: ") + m_args.m_userName;
    return true;
}

bool CommandLineArgsHandler::executeUpdateUserPasswordCommand(Engine *engine) const
{
    const QString failure = QStringLiteral("Failed to update user password. ");
    const InputValidationResult passwordResult = validatePassword(m_args.m_password);
    if (!passwordResult.isValid()) {
        qWarning() << failure + passwordResult.errorText();
        return false;
    }
    UserEngine *userEngine = engine->userEngine();
    const User user = userEngine->findUserByUserName(m_args.m_userName);
    // An unknown name yields a null user; going on would write a record built from its empty
    // fields.
    if (user.isNull()) {
        qWarning() << QStringLiteral("User with username: ") + m_args.m_userName + QStringLiteral(" not found.");
        return false;
    }

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The update takes a whole User, so id, name, status, admin right, properties and creation
    // time are carried over from the one found. Only the verifier and the last timestamp are new;
    // a field added to User has to be passed on here as well, or a password change would lose it.
    userEngine->updateUser(User(user.userId(), user.userName(), verifierOf(m_args.m_password), user.status(),
                                user.isAdmin(), user.properties(), user.createdUtcMillis(), now));
    if (!commitAccount(failure))
        return false;
    qInfo() << QStringLiteral("Successfully updated password of user: ") + m_args.m_userName;
    return true;
}

bool CommandLineArgsHandler::commitAccount(const QString &failure) const
{
    // The function passed to the constructor must not be empty: calling an empty std::function
    // throws std::bad_function_call.
    if (m_commit())
        return true;
    // The storage has logged the COMMIT's own error and rolled the write back.
    qWarning() << failure + QStringLiteral("The database did not store the change.");
    return false;
}
