/*
 * Defines the server's options, parses the arguments and checks them, without printing or exiting
 * in parse() itself. The constructor takes out the cloud switch, registers the options that fit
 * the mode and builds the help text; parse() then answers with an action, a text and an exit
 * status, or with a filled CommandLineArgs. validate() fills that record field by field and stops
 * at the first error, which it returns as text, an empty string meaning success. showHelpAll() is
 * the exception that ends the process, and is meant to follow a parse() that returned ShowHelpAll.
 */
#include "CommandLineArgsParser.h"

#include "input_validators/PasswordInputValidator.h"
#include "input_validators/UserNameInputValidator.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString ExampleListen = QStringLiteral("127.0.0.1:7777");
const QString ExampleUserName = QStringLiteral("admin");
const QString ExamplePassword = QStringLiteral("secret");
constexpr int PasswordStrengthForHelp = 1;

QString optionDisplayName(const QCommandLineOption &option)
{
    // For the option "listen" this gives '--listen', quotes included.
    return QStringLiteral("'--") + option.names().constFirst() + QLatin1Char('\'');
}

QString userNameDescription()
{
    return QStringLiteral("Specifies username for '--create-admin' or '--change-password' option. ")
        + UserNameInputValidator(nullptr).description();
}

QString passwordDescription()
{
    return QStringLiteral("Specifies password for '--create-admin' or '--change-password' option ")
        + PasswordInputValidator(PasswordStrengthForHelp, nullptr).description();
}

// Works on a copy and returns it, so that a flagged option can be built within a single member
// initializer.
QCommandLineOption hiddenFromHelp(QCommandLineOption option)
{
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

QStringList withoutCloudSwitch(const QStringList &arguments)
{
    QStringList reduced = arguments;
    // Removes every occurrence, so repeating the switch has the same effect as giving it once.
    reduced.removeAll(QLatin1String(CommandLineArgsParser::CloudSwitch));
    return reduced;
}

QString requiredText(const QCommandLineOption &option, const char *rest)
{
    // The rest starts with its own space: " option is required." gives "The '--listen' option is
    // required."
    return QStringLiteral("The ") + optionDisplayName(option) + QLatin1String(rest);
}

QString invalidFormatText(const QCommandLineOption &option)
{
    // The value name doubles as the expected format, so for m_listen the text ends in "HOST:PORT
    // format is expected."
    return QStringLiteral("Invalid ") + optionDisplayName(option) + QStringLiteral(" option. ")
        + option.valueName() + QStringLiteral(" format is expected.");
}

QString simultaneousText(const QCommandLineOption &first, const QCommandLineOption &second)
{
    return QStringLiteral("The options ") + optionDisplayName(first) + QStringLiteral(" and ")
        + optionDisplayName(second) + QStringLiteral(" can't be used simultaneously.");
}

CommandLineParseResult exitWith(CommandLineParseResult::Action action, const QString &text, int exitStatus)
{
    // The record in m_args stays at its defaults, since a result that ends the process has no use
    // for it.
    CommandLineParseResult result;
    result.m_action = action;
    result.m_text = text;
    result.m_exitStatus = exitStatus;
    return result;
}

} // namespace

// The cloud switch is never registered with m_parser; it is recognised by the list getting
// shorter, for example from four arguments to three. Members are initialised in the order the
// class declares them, so m_arguments has to be declared before m_isCloudModeEnabled. The help
// texts spell out the session defaults 1800 and 604800 as literals, so a change to the constants
// in TorvexServerConfig has to be made here too.
CommandLineArgsParser::CommandLineArgsParser(const QStringList &arguments)
    : m_programPath(arguments.value(0))
    , m_arguments(withoutCloudSwitch(arguments))
    , m_isCloudModeEnabled(m_arguments.size() != arguments.size())
    , m_listen(QStringLiteral("listen"),
               QStringLiteral("Causes the Torvex Server to listen on the interface specified by HOST:PORT."),
               QStringLiteral("HOST:PORT"))
    , m_storageDir(QStringLiteral("storage-dir"),
                   QStringLiteral("The directory where Torvex Server will keep database and attachments."),
                   QStringLiteral("STORAGE_DIR"), QLatin1String(CommandLineArgs::DefaultStorageDir))
    , m_createAdmin(QStringLiteral("create-admin"), QStringLiteral("Create a new user with administrator rights."))
    , m_changePassword(QStringLiteral("change-password"), QStringLiteral("Change the password of an existing user."))
    , m_userName(QStringLiteral("username"), userNameDescription(), QStringLiteral("USER_NAME"))
    , m_password(QStringLiteral("password"), passwordDescription(), QStringLiteral("USER_PASSWORD"))
    , m_controlServer(QStringLiteral("control-server"),
                      QStringLiteral("Causes the Torvex Server to connect to Control Server on HOST:PORT when run "
                                     "in daemon mode."),
                      QStringLiteral("HOST:PORT"))
    , m_idleTimeout(QStringLiteral("idle-timeout-in-sec"),
                    QStringLiteral("Causes the Torvex Server to quit if not connections for specified seconds."),
                    QStringLiteral("IDLE_TIMEOUT"))
    , m_webApiSessionTimeout(QStringLiteral("web-api-session-timeout"),
                             QStringLiteral("Specifies the time, in seconds, between web-api client requests before "
                                            "the server will invalidate the user session. Default value is 1800."),
                             QStringLiteral("T"))
    , m_mobileSessionTimeout(QStringLiteral("mobile-session-timeout"),
                             QStringLiteral("Specifies the time, in seconds, between mobile client logins before the "
                                            "server will invalidate the user session. Default value is 604800."),
                             QStringLiteral("T"))
    , m_testDataFillerConfig(hiddenFromHelp(QCommandLineOption(
          QStringLiteral("test-data-filler-config"),
          QStringLiteral("Specifies the path to the configuration file for filling the database with test data."),
          QStringLiteral("TEST_DATA_DIR"))))
    , m_webRootDir(QStringLiteral("web-root-dir"),
                   QStringLiteral("Specifies the path to the directory containing static web resources."),
                   QStringLiteral("WEB_ROOT_DIR"))
    , m_logDir(QStringLiteral("log-dir"),
               QStringLiteral("The directory where Torvex Server will keep logs. Specifying this option enables log "
                              "write to a file."),
               QStringLiteral("LOGS_DIR"))
    , m_initialAccounts(QStringLiteral("initial-accounts"),
                        QStringLiteral("Specifies the path to a JSON file with the user names, nicknames and "
                                       "passwords of the accounts to create in an empty database."),
                        QStringLiteral("ACCOUNTS_FILE"))
    , m_passwordFile(QStringLiteral("password-file"),
                     QStringLiteral("Specifies a file whose first line is the password for '--create-admin' or "
                                    "'--change-password' option."),
                     QStringLiteral("PASSWORD_FILE"))
{
    // Makes "-listen" mean the same as "--listen"; by default Qt would read it as a row of
    // one-letter options.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    for (const QCommandLineOption *option :
         {&m_listen, &m_storageDir, &m_createAdmin, &m_changePassword, &m_userName, &m_password, &m_controlServer,
          &m_idleTimeout, &m_webApiSessionTimeout, &m_mobileSessionTimeout, &m_testDataFillerConfig, &m_webRootDir,
          &m_logDir, &m_initialAccounts, &m_passwordFile}) {
        // Compares addresses, as the list holds pointers to the members. Without cloud mode these
        // two options stay unregistered, so they are missing from the help and using one is a
        // parse error.
        const bool isCloudOnly = option == &m_controlServer || option == &m_idleTimeout;
        if (!isCloudOnly || m_isCloudModeEnabled)
            m_parser.addOption(*option);
    }
    // Has to come after the options are constructed, because the examples take their names, and
    // the default storage directory, from them.
    m_parser.setApplicationDescription(buildDescription());
}

CommandLineParseResult CommandLineArgsParser::parse()
{
    using Action = CommandLineParseResult::Action;
    // The first argument is the program itself, so fewer than two means no options. The cloud
    // switch is already gone from the list, so giving it alone also ends here.
    if (m_arguments.size() < 2)
        return exitWith(Action::PrintUsage, m_parser.helpText(), EXIT_FAILURE);
    // Unlike process(), QCommandLineParser::parse() reports an unknown option or a missing value
    // by returning false and leaves the exit to the caller.
    if (!m_parser.parse(m_arguments)) {
        return exitWith(Action::PrintParserError,
                        QCoreApplication::applicationName() + QStringLiteral(": ") + m_parser.errorText()
                            + QLatin1Char('\n'),
                        EXIT_FAILURE);
    }
    // The parser's own order: version before help.
    if (m_parser.isSet(QStringLiteral("version"))) {
        return exitWith(Action::PrintUsage,
                        QCoreApplication::applicationName() + QLatin1Char(' ')
                            + QCoreApplication::applicationVersion() + QLatin1Char('\n'),
                        EXIT_SUCCESS);
    }
    if (m_parser.isSet(QStringLiteral("help")))
        return exitWith(Action::PrintUsage, m_parser.helpText(), EXIT_SUCCESS);
    // helpText() leaves out Qt's own options, so this help can't be returned as text and is left
    // to showHelpAll().
    if (m_parser.isSet(QStringLiteral("help-all")))
        return exitWith(Action::ShowHelpAll, QString(), EXIT_SUCCESS);

    CommandLineParseResult result;
    result.m_args.m_isCloudModeEnabled = m_isCloudModeEnabled;
    // Writes straight into the result's record. After an error the half-filled record is dropped,
    // because exitWith starts a fresh result.
    const QString errorText = validate(&result.m_args);
    if (!errorText.isEmpty())
        return exitWith(Action::LogCritical, errorText, EXIT_FAILURE);
    return result;
}

void CommandLineArgsParser::showHelpAll()
{
    // Parses the same arguments again, and on finding "help-all" Qt prints the help and exits
    // inside this call. The exit below keeps the promise not to return should process() come back.
    m_parser.process(m_arguments);
    std::exit(EXIT_SUCCESS);
}

QString CommandLineArgsParser::buildDescription() const
{
    // Each example is built from the option objects, so renaming an option changes the help with
    // it. An empty QString stands for a switch that takes no value.
    return CrLf + QStringLiteral("The Torvex Server is the server-side part of Torvex Corporate Messenger")
        + buildUsageExample(QStringLiteral("in minimal configuration"), {{&m_listen, ExampleListen}})
        + buildUsageExample(QStringLiteral("set server storage directory"),
                            {{&m_listen, ExampleListen}, {&m_storageDir, m_storageDir.defaultValues().constFirst()}})
        + buildUsageExample(QStringLiteral("create a new user with administrator rights"),
                            {{&m_listen, ExampleListen},
                             {&m_createAdmin, QString()},
                             {&m_userName, ExampleUserName},
                             {&m_password, ExamplePassword}})
        + buildUsageExample(QStringLiteral("change the password of an existing user"),
                            {{&m_listen, ExampleListen},
                             {&m_changePassword, QString()},
                             {&m_userName, ExampleUserName},
                             {&m_password, ExamplePassword}});
}

QString CommandLineArgsParser::buildUsageExample(
    const QString &title, const QList<std::pair<const QCommandLineOption *, QString>> &pairs) const
{
    QString example = CrLf + CrLf + QStringLiteral("Example (") + title + QStringLiteral("):") + CrLf;
    example += QStringLiteral("  ") + m_programPath;
    for (const auto &[option, value] : pairs) {
        // A switch has an empty value and so leaves a space at the end, as in "--create-admin ";
        // the check keeps the next option from adding a second one.
        if (!example.endsWith(QLatin1Char(' ')))
            example += QLatin1Char(' ');
        example += QStringLiteral("--") + option->names().constFirst() + QLatin1Char(' ') + value;
    }
    return example;
}

QString CommandLineArgsParser::validate(CommandLineArgs *args) const
{
    const QString listen = m_parser.value(m_listen);
    if (listen.isEmpty())
        return requiredText(m_listen, " option is required.");
    args->m_listenHostPort = HostPort::fromString(listen);
    // HostPort reports text it can't read as a null value, so this check has to precede any use of
    // the address.
    if (args->m_listenHostPort.isNull())
        return invalidFormatText(m_listen);

    args->m_storageDir = m_parser.value(m_storageDir);
    // The option has a default, so the value is empty only when it was given as such, as in
    // "--storage-dir=".
    if (args->m_storageDir.isEmpty())
        return requiredText(m_storageDir, " option is required.");

    args->m_isCreateAdmin = m_parser.isSet(m_createAdmin);
    args->m_isChangePassword = m_parser.isSet(m_changePassword);
    args->m_userName = m_parser.value(m_userName);
    // Has to run before the account checks below, which test m_password. An unreadable password
    // file is therefore an error even when no account command is given.
    const QString passwordError = readPassword(args);
    if (!passwordError.isEmpty())
        return passwordError;

    // A user name or password without either command is no error; it is stored in the record and
    // the checks here are skipped.
    if (args->m_isCreateAdmin) {
        if (args->m_isChangePassword)
            return simultaneousText(m_createAdmin, m_changePassword);
        if (args->m_userName.isEmpty())
            return requiredText(m_userName, " option is required to create new user with admin rights.");
        // Also reached when the password file is empty or its first line is.
        if (args->m_password.isEmpty())
            return requiredText(m_password, " option is required to create new user with admin rights.");
    } else if (args->m_isChangePassword) {
        if (args->m_userName.isEmpty())
            return requiredText(m_userName, " option is required to change user password.");
        if (args->m_password.isEmpty())
            return requiredText(m_password, " option is required to update user password.");
    }

    // The two options are registered in cloud mode only; asking m_parser for the value of an
    // unregistered option makes Qt log a warning.
    if (m_isCloudModeEnabled) {
        const QString controlServer = m_parser.value(m_controlServer);
        if (controlServer.isEmpty())
            return requiredText(m_controlServer, " option is required.");
        args->m_controlServerHostPort = HostPort::fromString(controlServer);
        if (args->m_controlServerHostPort.isNull())
            return invalidFormatText(m_controlServer);
        // Without the option the text is empty and the timeout keeps the record's default of 0.
        if (!readInt32(m_parser.value(m_idleTimeout), &args->m_idleTimeoutInSec))
            return requiredText(m_idleTimeout, " option is invalid.");
    }
    if (!readInt32(m_parser.value(m_webApiSessionTimeout), &args->m_webApiSessionTimeoutInSec))
        return requiredText(m_webApiSessionTimeout, " option is invalid.");
    if (!readInt32(m_parser.value(m_mobileSessionTimeout), &args->m_mobileSessionTimeoutInSec))
        return requiredText(m_mobileSessionTimeout, " option is invalid.");

    args->m_testDataFillerConfigPath = m_parser.value(m_testDataFillerConfig);
    args->m_webRootDir = m_parser.value(m_webRootDir);
    args->m_logDir = m_parser.value(m_logDir);
    args->m_initialAccountsFilePath = m_parser.value(m_initialAccounts);
    return QString();
}

QString CommandLineArgsParser::readPassword(CommandLineArgs *args) const
{
    // Set ahead of the early return below, so that the record tells where the password came from
    // on that path too.
    args->m_isPasswordOnCommandLine = m_parser.isSet(m_password);
    if (!m_parser.isSet(m_passwordFile)) {
        args->m_password = m_parser.value(m_password);
        return QString();
    }
    // Refused before the file is opened, so neither source silently wins over the other.
    if (args->m_isPasswordOnCommandLine)
        return simultaneousText(m_password, m_passwordFile);
    QFile file(m_parser.value(m_passwordFile));
    if (!file.open(QIODevice::ReadOnly))
        return requiredText(m_passwordFile, " option is invalid.");
    // The file is opened without text mode, so a Windows line end arrives whole. The line feed has
    // to go first to bring the carriage return to the end: "secret\r\n" becomes "secret\r", then
    // "secret". Other white space counts as part of the password, and an empty file gives an empty
    // one.
    QByteArray line = file.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    args->m_password = QString::fromUtf8(line);
    return QString();
}

bool CommandLineArgsParser::readInt32(const QString &text, qint32 *value)
{
    // An absent or empty value keeps the record's default.
    if (text.isEmpty())
        return true;
    bool ok = false;
    // Base 10 is fixed, so "010" is 10 and "0x10" is refused. Trailing letters as in "30s", or a
    // number beyond 32 bits such as 3000000000, clear ok as well, and *value then stays untouched.
    const qint32 number = text.toInt(&ok, 10);
    if (ok)
        *value = number;
    return ok;
}
