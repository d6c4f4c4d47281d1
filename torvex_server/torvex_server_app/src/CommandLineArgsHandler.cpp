#include "CommandLineArgsHandler.h"

CommandLineArgsHandler::CommandLineArgsHandler(const CommandLineArgs &args)
    : m_args(args)
{
}

void CommandLineArgsHandler::execute(Engine *engine)
{
    // The administrator creation and the password change run here once the account commands are built.
}
