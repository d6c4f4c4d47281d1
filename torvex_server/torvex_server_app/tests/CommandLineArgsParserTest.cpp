/*
 * Checks how a list of command line arguments becomes a CommandLineParseResult: an action, an exit
 * status and either a text or a filled record. Each ParseCase row goes through the fixture's
 * parse(), which puts a program path in front and swaps placeholders for paths in a temporary
 * directory before calling the parser. The help tests reuse the same fixture to look into the
 * usage text. The application name and version must be set before parsing, since expected texts
 * contain them.
 */
#include "CommandLineArgsParser.h"

#include "QtPrinters.h"
#include "RowName.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace with CommandLineArgs; inside the unnamed namespace below it would not be found, and a
// mismatch would not be printed through toString().
inline void PrintTo(const CommandLineArgs &args, std::ostream *os)
{
    *os << args.toString().toStdString();
}

namespace {

using Action = CommandLineParseResult::Action;

struct ParseCase
{
    const char *name;
    // After the program path; "@PASSWORD_FILE@" is a file whose first line is "s3cret pass", "@DIRECTORY@" a
    // directory.
    QStringList arguments;
    Action action;
    // The whole text of an error; a part of the text of the usage rows.
    QString text;
    int exitStatus = 0;
    // Changes a default record into the expected one (Run rows).
    std::function<void(CommandLineArgs &)> expected = [](CommandLineArgs &) {};
};

const QString Listen = QStringLiteral("--listen");
const QString LocalListen = QStringLiteral("127.0.0.1:7777");

const HostPort LocalHostPort(QStringLiteral("127.0.0.1"), 7777);

// Status 1 together with the usage text marks a call that gave nothing to do: no arguments, or
// --cloud alone. An explicit --help or --version gives 0, and the version wins when both are asked
// for. A bare word is enough to leave the usage case, after which the missing --listen is
// reported. --control-server is known only when --cloud is present; without it the parser calls it
// an unknown option.
std::vector<ParseCase> parseCases()
{
    // Several rows hold values just outside what is accepted: port 70000 is above 65535,
    // 2147483648 is one more than the largest signed 32-bit value, and 12x and 0x10 are not plain
    // decimal numbers. Other rows contain two mistakes to pin down the order of the checks:
    // --listen is reported before an empty --storage-dir and before the clash of the two commands,
    // and a missing password file before the missing --username.
    return {
        {"NothingShowsHelpWithStatus1", {}, Action::PrintUsage, "Example (in minimal configuration):", 1},
        {"CloudAloneShowsHelpWithStatus1", {"--cloud"}, Action::PrintUsage, "Example (", 1},
        {"HelpWithStatus0", {"--help"}, Action::PrintUsage, "Example (set server storage directory):", 0},
        {"ShortHelp", {"-h"}, Action::PrintUsage, "--listen <HOST:PORT>", 0},
        {"HelpAllIsTheParsers", {"--help-all"}, Action::ShowHelpAll, "", 0},
        {"Version", {"--version"}, Action::PrintUsage, "Torvex Server 2.5.2.25062815\n", 0},
        {"VersionBeforeHelp", {"-h", "-v"}, Action::PrintUsage, "Torvex Server 2.5.2.25062815\n", 0},
        {"ListenAloneTakesDefaults",
         {Listen, LocalListen},
         Action::Run,
         "",
         0,
         [](CommandLineArgs &args) { args.m_listenHostPort = LocalHostPort; }},
        {"SingleDashIsLongOption",
         {"-listen", LocalListen, "-storage-dir", "/srv/s"},
         Action::Run,
         "",
         0,
         [](CommandLineArgs &args) {
             // -listen and -storage-dir are read as whole option names here, not as a run of
             // one-letter options, so they fill the same fields as the double-dash forms.
             args.m_listenHostPort = LocalHostPort;
             args.m_storageDir = QStringLiteral("/srv/s");
         }},
        {"EveryValueOption",
         {Listen, "[::1]:8443", "--storage-dir", "s", "--web-api-session-timeout", "-5",
          "--mobile-session-timeout", "0", "--test-data-filler-config", "t.json", "--web-root-dir", "www",
          "--log-dir", "logs", "--initial-accounts", "a.json", "--username", "u", "--password", "p"},
         Action::Run,
         "",
         0,
         [](CommandLineArgs &args) {
             // The brackets of the IPv6 address stay part of the host; the port is what follows
             // them.
             args.m_listenHostPort = HostPort(QStringLiteral("[::1]"), 8443);
             args.m_storageDir = QStringLiteral("s");
             // A value starting with a dash still belongs to the option before it, and negative
             // and zero timeouts are accepted.
             args.m_webApiSessionTimeoutInSec = -5;
             args.m_mobileSessionTimeoutInSec = 0;
             args.m_testDataFillerConfigPath = QStringLiteral("t.json");
             args.m_webRootDir = QStringLiteral("www");
             args.m_logDir = QStringLiteral("logs");
             args.m_initialAccountsFilePath = QStringLiteral("a.json");
             args.m_userName = QStringLiteral("u");
             args.m_password = QStringLiteral("p");
             // Set because the password came through --password; the --password-file row leaves
             // this flag at its default.
             args.m_isPasswordOnCommandLine = true;
         }},
        {"CreateAdmin",
         {Listen, LocalListen, "--create-admin", "--username", "boss", "--password", "pw"},
         Action::Run,
         "",
         0,
         [](CommandLineArgs &args) {
             args.m_listenHostPort = LocalHostPort;
             args.m_isCreateAdmin = true;
             args.m_userName = QStringLiteral("boss");
             args.m_password = QStringLiteral("pw");
             args.m_isPasswordOnCommandLine = true;
         }},
        {"PasswordFromFirstLineOfFile",
         {Listen, LocalListen, "--change-password", "--username", "boss", "--password-file", "@PASSWORD_FILE@"},
         Action::Run,
         "",
         0,
         [](CommandLineArgs &args) {
             args.m_listenHostPort = LocalHostPort;
             args.m_isChangePassword = true;
             args.m_userName = QStringLiteral("boss");
             // The file's first line ends in CR LF: the line ending is dropped, the inner space is
             // kept and the second line is ignored.
             args.m_password = QStringLiteral("s3cret pass");
         }},
        {"CloudMode",
         {Listen, LocalListen, "--cloud", "--control-server", "10.0.0.1:9000", "--idle-timeout-in-sec", "30"},
         Action::Run,
         "",
         0,
         [](CommandLineArgs &args) {
             args.m_listenHostPort = LocalHostPort;
             args.m_isCloudModeEnabled = true;
             args.m_controlServerHostPort = HostPort(QStringLiteral("10.0.0.1"), 9000);
             args.m_idleTimeoutInSec = 30;
         }},
        {"UnknownOption", {Listen, LocalListen, "--bogus"}, Action::PrintParserError,
         "Torvex Server: Unknown option 'bogus'.\n", 1},
        {"MissingValue", {Listen}, Action::PrintParserError, "Torvex Server: Missing value after '--listen'.\n", 1},
        {"ControlServerNeedsCloud", {Listen, LocalListen, "--control-server", "h:1"}, Action::PrintParserError,
         "Torvex Server: Unknown option 'control-server'.\n", 1},
        {"CloudSwitchIsCaseSensitive", {Listen, LocalListen, "--CLOUD"}, Action::PrintParserError,
         "Torvex Server: Unknown option 'CLOUD'.\n", 1},
        {"BareWordCountsButListenIsRequired", {"word"}, Action::LogCritical, "The '--listen' option is required.",
         1},
        {"ListenWithoutPort", {Listen, "127.0.0.1"}, Action::LogCritical,
         "Invalid '--listen' option. HOST:PORT format is expected.", 1},
        {"ListenWithBadPort", {Listen, "127.0.0.1:70000"}, Action::LogCritical,
         "Invalid '--listen' option. HOST:PORT format is expected.", 1},
        {"EmptyStorageDir", {Listen, LocalListen, "--storage-dir", ""}, Action::LogCritical,
         "The '--storage-dir' option is required.", 1},
        {"CreateAdminAndChangePassword",
         {Listen, LocalListen, "--create-admin", "--change-password", "--username", "u", "--password", "p"},
         Action::LogCritical, "The options '--create-admin' and '--change-password' can't be used simultaneously.",
         1},
        {"CreateAdminWithoutUserName", {Listen, LocalListen, "--create-admin", "--password", "p"},
         Action::LogCritical, "The '--username' option is required to create new user with admin rights.", 1},
        {"CreateAdminWithoutPassword", {Listen, LocalListen, "--create-admin", "--username", "u"},
         Action::LogCritical, "The '--password' option is required to create new user with admin rights.", 1},
        {"ChangePasswordWithoutUserName", {Listen, LocalListen, "--change-password", "--password", "p"},
         Action::LogCritical, "The '--username' option is required to change user password.", 1},
        {"ChangePasswordWithoutPassword", {Listen, LocalListen, "--change-password", "--username", "u"},
         Action::LogCritical, "The '--password' option is required to update user password.", 1},
        {"BothPasswordOptions",
         {Listen, LocalListen, "--password", "p", "--password-file", "@PASSWORD_FILE@"},
         Action::LogCritical, "The options '--password' and '--password-file' can't be used simultaneously.", 1},
        {"PasswordFileMissing", {Listen, LocalListen, "--password-file", "/nonexistent/password"},
         Action::LogCritical, "The '--password-file' option is invalid.", 1},
        {"PasswordFileIsDirectory", {Listen, LocalListen, "--password-file", "@DIRECTORY@"}, Action::LogCritical,
         "The '--password-file' option is invalid.", 1},
        {"PasswordFileCheckedBeforeCommand",
         {Listen, LocalListen, "--create-admin", "--password-file", "/nonexistent/password"}, Action::LogCritical,
         "The '--password-file' option is invalid.", 1},
        {"CloudNeedsControlServer", {Listen, LocalListen, "--cloud"}, Action::LogCritical,
         "The '--control-server' option is required.", 1},
        {"CloudBadControlServer", {"--cloud", Listen, LocalListen, "--control-server", "nowhere"},
         Action::LogCritical, "Invalid '--control-server' option. HOST:PORT format is expected.", 1},
        {"CloudBadIdleTimeout",
         {"--cloud", Listen, LocalListen, "--control-server", "h:1", "--idle-timeout-in-sec", "12x"},
         Action::LogCritical, "The '--idle-timeout-in-sec' option is invalid.", 1},
        {"WebApiTimeoutBeyondInt32", {Listen, LocalListen, "--web-api-session-timeout", "2147483648"},
         Action::LogCritical, "The '--web-api-session-timeout' option is invalid.", 1},
        {"MobileTimeoutNotDecimal", {Listen, LocalListen, "--mobile-session-timeout", "0x10"}, Action::LogCritical,
         "The '--mobile-session-timeout' option is invalid.", 1},
        {"ListenCheckedFirst", {"--storage-dir", "", "--create-admin", "--change-password"}, Action::LogCritical,
         "The '--listen' option is required.", 1},
    };
}

class CommandLineArgsParserTest : public testing::TestWithParam<ParseCase>
{
protected:
    // Both values are static in QCoreApplication and feed the expected texts: the name starts the
    // version line and the parser errors, as in "Torvex Server: Unknown option". GoogleTest calls
    // this once before the first test of a suite, and CommandLineHelpTest inherits it.
    static void SetUpTestSuite()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Torvex Server"));
        QCoreApplication::setApplicationVersion(QStringLiteral("2.5.2.25062815"));
    }

    CommandLineParseResult parse(const QStringList &arguments)
    {
        // The first element is taken as the program path, and the help test expects exactly this
        // path in the printed examples.
        QStringList all{QStringLiteral("/opt/torvex/torvex_server_app")};
        for (QString argument : arguments) {
            argument.replace(QStringLiteral("@PASSWORD_FILE@"), m_dir.filePath(QStringLiteral("password")));
            argument.replace(QStringLiteral("@DIRECTORY@"), m_dir.path());
            all.append(argument);
        }
        return CommandLineArgsParser(all).parse();
    }

    void SetUp() override
    {
        // A failed write is fatal here, and GoogleTest then skips the test body, so no row runs
        // against a password file that could not be written.
        ASSERT_TRUE(writeFile(m_dir.filePath(QStringLiteral("password")), "s3cret pass\r\nsecond line\n"));
    }

    // Each test gets a fresh fixture object, so the directory is new for every test and is removed
    // when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_P(CommandLineArgsParserTest, GivesRecordOrTextAndStatus)
{
    const ParseCase &row = GetParam();
    const CommandLineParseResult result = parse(row.arguments);
    EXPECT_EQ(int(result.m_action), int(row.action));
    EXPECT_EQ(result.m_exitStatus, row.exitStatus);
    // The usage text is long, so these rows name only a part of it; the other actions need an
    // exact match, which for Run and ShowHelpAll means an empty text.
    if (row.action == Action::PrintUsage)
        EXPECT_TRUE(result.m_text.contains(row.text)) << result.m_text.toStdString();
    else
        EXPECT_EQ(result.m_text, row.text);
    if (row.action == Action::Run) {
        // Starts from the default record, so a field that the row does not set is expected to keep
        // its default.
        CommandLineArgs expected;
        row.expected(expected);
        EXPECT_EQ(result.m_args, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineArgsParserTest, testing::ValuesIn(parseCases()),
                         rowName<ParseCase>);

// Both lists are matched as plain substrings of the help, so a hidden text may not appear anywhere
// in it, examples included.
struct HelpCase
{
    const char *name;
    QStringList arguments;
    QStringList shown;
    QStringList hidden;
};

// GoogleTest does not allow TEST_F and TEST_P in one suite, hence the separate class. These tests
// have no parameter, so neither they nor the fixture code they run may call GetParam().
class CommandLineHelpTest : public CommandLineArgsParserTest
{
};

// Hidden does not mean refused: --test-data-filler-config is accepted in the EveryValueOption row
// and --cloud switches the mode, yet neither is listed in either help. The two options for the
// control server and the idle timeout are listed only with --cloud.
TEST_F(CommandLineHelpTest, ListsOnlyTheOptionsOfItsMode)
{
    const HelpCase rows[] = {
        {"Plain", {"--help"}, {"--initial-accounts <ACCOUNTS_FILE>", "--password-file <PASSWORD_FILE>"},
         {"--control-server", "--idle-timeout-in-sec", "--test-data-filler-config", "--cloud"}},
        {"Cloud",
         {"--cloud", "--help"},
         {"--control-server <HOST:PORT>", "--idle-timeout-in-sec <IDLE_TIMEOUT>"},
         {"--test-data-filler-config", "--cloud"}},
    };
    for (const HelpCase &row : rows) {
        const QString help = parse(row.arguments).m_text;
        for (const QString &text : row.shown)
            EXPECT_TRUE(help.contains(text)) << row.name << ": " << text.toStdString();
        for (const QString &text : row.hidden)
            EXPECT_FALSE(help.contains(text)) << row.name << ": " << text.toStdString();
    }
}

TEST_F(CommandLineHelpTest, DescriptionHoldsTheFourExamplesInOrder)
{
    const QString help = parse({QStringLiteral("--help")}).m_text;
    // The four examples form one unbroken string, so a match fixes their order, their blank lines
    // and the CR LF around each heading, not only their presence.
    const QString description =
        QStringLiteral("\r\nThe Torvex Server is the server-side part of Torvex Corporate Messenger"
                       "\r\n\r\nExample (in minimal configuration):\r\n"
                       "  /opt/torvex/torvex_server_app --listen 127.0.0.1:7777"
                       "\r\n\r\nExample (set server storage directory):\r\n"
                       "  /opt/torvex/torvex_server_app --listen 127.0.0.1:7777 --storage-dir ./storage"
                       "\r\n\r\nExample (create a new user with administrator rights):\r\n"
                       "  /opt/torvex/torvex_server_app --listen 127.0.0.1:7777 --create-admin --username admin "
                       "--password secret"
                       "\r\n\r\nExample (change the password of an existing user):\r\n"
                       "  /opt/torvex/torvex_server_app --listen 127.0.0.1:7777 --change-password --username "
                       "admin --password secret");
    EXPECT_TRUE(help.contains(description)) << help.toStdString();
}

} // namespace
