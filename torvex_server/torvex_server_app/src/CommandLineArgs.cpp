/*
 * Turns the application's arguments into a filled record, or ends the process. The constructor
 * leaves every decision to CommandLineArgsParser and carries out the action it returns: Run copies
 * the parsed record over this object, and the other actions write their text and exit with the
 * status the parser chose. toString renders the record as text.
 */
#include "CommandLineArgs.h"

#include "CommandLineArgsParser.h"
#include "prime/DebugStringBuilder.h"

#include <QCoreApplication>
#include <QDebug>

#include <cstdio>
#include <cstdlib>

CommandLineArgs::CommandLineArgs(const QCoreApplication &application)
{
    CommandLineArgsParser parser(application.arguments());
    const CommandLineParseResult result = parser.parse();
    using Action = CommandLineParseResult::Action;
    switch (result.m_action) {
    case Action::Run:
        *this = result.m_args;
        // The one way out of this constructor that returns to the caller; the other cases go on to
        // the exit below.
        return;
    case Action::PrintUsage:
        // fputs adds no line break, so the text has to bring its own.
        std::fputs(qPrintable(result.m_text), stdout);
        break;
    case Action::PrintParserError:
        std::fputs(qPrintable(result.m_text), stderr);
        break;
    case Action::LogCritical:
        qCritical() << result.m_text;
        break;
    case Action::ShowHelpAll:
        // Doesn't return: the parser prints the full help and exits by itself, so the flush and
        // exit below serve the other cases.
        parser.showHelpAll();
    }
    // At once, as the parser ends the process for its own options: nothing after the command line runs.
    std::fflush(nullptr);
    // std::exit doesn't unwind the stack, so destructors of the callers' local objects don't run.
    std::exit(result.m_exitStatus);
}

QString CommandLineArgs::toString() const
{
    DebugStringBuilder builder(QStringLiteral("CommandLineArgs"));
    builder.addBool(QStringLiteral("m_isCloudModeEnabled"), m_isCloudModeEnabled);
    builder.add(QStringLiteral("m_listenHostPort.toString()"), m_listenHostPort.toString());
    builder.add(QStringLiteral("m_storageDir"), m_storageDir);
    builder.addBool(QStringLiteral("m_isCreateAdmin"), m_isCreateAdmin);
    builder.addBool(QStringLiteral("m_isChangePassword"), m_isChangePassword);
    builder.add(QStringLiteral("m_userName"), m_userName);
    builder.addInt(QStringLiteral("m_password.length()"), int(m_password.length()));
    builder.addBool(QStringLiteral("m_isPasswordOnCommandLine"), m_isPasswordOnCommandLine);
    builder.add(QStringLiteral("m_controlServerHostPort.toString()"), m_controlServerHostPort.toString());
    builder.addInt(QStringLiteral("m_idleTimeoutInSec"), m_idleTimeoutInSec);
    builder.addInt(QStringLiteral("m_webApiSessionTimeoutInSec"), m_webApiSessionTimeoutInSec);
    builder.addInt(QStringLiteral("m_mobileSessionTimeoutInSec"), m_mobileSessionTimeoutInSec);
    builder.add(QStringLiteral("m_testDataFillerConfigPath"), m_testDataFillerConfigPath);
    builder.add(QStringLiteral("m_webRootDir"), m_webRootDir);
    builder.add(QStringLiteral("m_logDir"), m_logDir);
    builder.add(QStringLiteral("m_initialAccountsFilePath"), m_initialAccountsFilePath);
    return builder.toString();
}
