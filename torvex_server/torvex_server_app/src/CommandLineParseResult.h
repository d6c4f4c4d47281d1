#pragma once

#include "CommandLineArgs.h"

#include <QString>

// What the command line asks for: to run with the parsed record, or to end the process after a text.
class CommandLineParseResult
{
public:
    enum class Action
    {
        Run,
        // The parser's help or version on the standard output.
        PrintUsage,
        // The parser's own error on the standard error.
        PrintParserError,
        // A refused value, logged at Critical level.
        LogCritical,
        // The help with the platform's generic options, which only the parser itself prints.
        ShowHelpAll,
    };

    Action m_action = Action::Run;
    CommandLineArgs m_args;
    QString m_text;
    int m_exitStatus = 0;
};
