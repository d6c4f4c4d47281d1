#pragma once

#include "CommandLineArgs.h"

class Engine;

// Carries out the one-shot account command of the command line (creating an administrator or changing a
// password) once the engine exists; the outcome is only logged, the start-up goes on either way.
class CommandLineArgsHandler
{
public:
    explicit CommandLineArgsHandler(const CommandLineArgs &args);

    void execute(Engine *engine);
    // True when the account was created.
    bool executeCreateAdminCommand(Engine *engine) const;
    // True when the password was changed.
    bool executeUpdateUserPasswordCommand(Engine *engine) const;

private:
    CommandLineArgs m_args;
};
