#pragma once

#include "CommandLineArgs.h"

#include <functional>

class Engine;

// Carries out the one-shot account command of the command line (creating an administrator or changing a
// password) once the engine exists; the outcome is only logged, the start-up goes on either way. An account is
// reported as created or changed only once its write is committed, so that the log and the database agree
// however the process ends afterwards.
class CommandLineArgsHandler
{
public:
    // Commits the written account now; true when it is stored.
    using Commit = std::function<bool()>;

    CommandLineArgsHandler(const CommandLineArgs &args, Commit commit);

    void execute(Engine *engine);
    // True when the account was created.
    bool executeCreateAdminCommand(Engine *engine) const;
    // True when the password was changed.
    bool executeUpdateUserPasswordCommand(Engine *engine) const;

private:
    // False, with the command's failure logged, when the commit did not store the account.
    bool commitAccount(const QString &failure) const;

    CommandLineArgs m_args;
    Commit m_commit;
};
