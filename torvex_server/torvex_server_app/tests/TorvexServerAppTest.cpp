/*
 * Runs the built server program as a child process and judges it from outside: by its output, its
 * exit status, the files it leaves, the certificate its port presents and the database read
 * through SqliteCli. Apart from the one that is killed, a server that is up is stopped by a signal
 * and handed to expectCleanStop. For a refused start the test waits until the process ends by
 * itself and then looks for the reason in the output. The temporary directory is also the working
 * directory, so the relative paths in the tables are found there.
 */
#include "ServerProgramTest.h"

#include "PeerProcess.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "TestCertificatePairs.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>

#include <csignal>

#include <unistd.h>

namespace {

using Permissions = QFileDevice::Permissions;

// Mode 0700 as Qt reports it to the directory's owner: the rights of the owner and, again, those
// of the current user. The comparisons are exact, so any group or other bit fails them.
const Permissions OwnerOnlyDirectory = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
// Mode 0600 in the same double form.
const Permissions OwnerOnlyFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// The last character has to stay the outer closing brace: rows below cut it off with chopped(1),
// either to break the JSON or to add another member before closing it again.
const QString ValidAccounts = QStringLiteral(
    R"({"administrator": {"user_name": "boss", "nickname": "Boss", "password": "topsecret-xyz"}})");

// The parser's layout of the help, "@PROGRAM@" standing for the program path.
const char HelpText[] = R"(Usage: @PROGRAM@ [options]

The Torvex Server is the server-side part of Torvex Corporate Messenger

Example (in minimal configuration):
  @PROGRAM@ --listen 127.0.0.1:7777

Example (set server storage directory):
  @PROGRAM@ --listen 127.0.0.1:7777 --storage-dir ./storage

Example (create a new user with administrator rights):
  @PROGRAM@ --listen 127.0.0.1:7777 --create-admin --username admin --password secret

Example (change the password of an existing user):
  @PROGRAM@ --listen 127.0.0.1:7777 --change-password --username admin --password secret

Options:
  -h, --help                          Displays help on commandline options.
  --help-all                          Displays help including Qt specific
                                      options.
  -v, --version                       Displays version information.
  --listen <HOST:PORT>                Causes the Torvex Server to listen on the
                                      interface specified by HOST:PORT.
  --storage-dir <STORAGE_DIR>         The directory where Torvex Server will
                                      keep database and attachments.
  --create-admin                      Create a new user with administrator
                                      rights.
  --change-password                   Change the password of an existing user.
  --username <USER_NAME>              Specifies username for '--create-admin'
                                      or '--change-password' option. Username
                                      must be unique, from 1 to 128 characters
                                      long and contain ASCII printable
                                      characters only.
  --password <USER_PASSWORD>          Specifies password for '--create-admin'
                                      or '--change-password' option Password
                                      must be from 1 to 128 characters long. It
                                      should be mix of upper and lower case
                                      Latin letters, numbers and special
                                      characters.
  --web-api-session-timeout <T>       Specifies the time, in seconds, between
                                      web-api client requests before the server
                                      will invalidate the user session. Default
                                      value is 1800.
  --mobile-session-timeout <T>        Specifies the time, in seconds, between
                                      mobile client logins before the server
                                      will invalidate the user session. Default
                                      value is 604800.
  --web-root-dir <WEB_ROOT_DIR>       Specifies the path to the directory
                                      containing static web resources.
  --log-dir <LOGS_DIR>                The directory where Torvex Server will
                                      keep logs. Specifying this option enables
                                      log write to a file.
  --initial-accounts <ACCOUNTS_FILE>  Specifies the path to a JSON file with
                                      the user names, nicknames and passwords of
                                      the accounts to create in an empty
                                      database.
  --password-file <PASSWORD_FILE>     Specifies a file whose first line is the
                                      password for '--create-admin' or
                                      '--change-password' option.)";

// Ends with a clean stop: the quit is logged once, the status is 0 and the lock is gone.
void expectCleanStop(ServerProcess &server, const QString &lockFilePath)
{
    // The process must have ended before the rest is read, as the status, the full output and the
    // removal of the lock are settled only then. A failed ASSERT_ leaves this helper but not the
    // calling test, which goes on.
    ASSERT_TRUE(server.waitForFinished()) << server.output().toStdString();
    // Checked beside the exit code, because the code means nothing for a process that was ended by
    // a signal.
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit) << server.output().toStdString();
    EXPECT_EQ(server.exitCode(), 0) << server.output().toStdString();
    EXPECT_EQ(server.countLines(QStringLiteral("Quitting...")), 1) << server.output().toStdString();
    EXPECT_FALSE(QFileInfo::exists(lockFilePath));
}

// --- The command line of the program itself ---

struct ProgramCommandLineCase
{
    const char *name;
    QStringList arguments;
    int exitCode;
    // A whole line of the output.
    QString line;
};

// Each failing row has a single fault. UnknownOption gives a valid '--listen' so that only
// '--bogus' can be refused, ValidationError leaves out the port, and the file "f" of
// BothPasswordOptions does not exist, so the complaint must come from the pair of options and not
// from reading the file.
const ProgramCommandLineCase programCommandLineCases[] = {
    {"NoArguments", {}, 1, "Example (in minimal configuration):"},
    {"Version", {"--version"}, 0, "Torvex Server 2.5.2.25062815"},
    {"UnknownOption", {"--listen", "127.0.0.1:0", "--bogus"}, 1, "Torvex Server: Unknown option 'bogus'."},
    // The logger is not set up yet: the platform's own output, the text in double quotes.
    {"ValidationError", {"--listen", "127.0.0.1"}, 1,
     "\"Invalid '--listen' option. HOST:PORT format is expected.\""},
    {"BothPasswordOptions", {"--listen", "127.0.0.1:0", "--password", "p", "--password-file", "f"}, 1,
     "\"The options '--password' and '--password-file' can't be used simultaneously.\""},
};

class ProgramCommandLineTest : public ServerProgramTest, public testing::WithParamInterface<ProgramCommandLineCase>
{
};

TEST_P(ProgramCommandLineTest, EndsAtOnceWithItsStatusAndTouchesNothing)
{
    const ProgramCommandLineCase &row = GetParam();
    // A row is the whole command line, so startServer, which adds a listen address and a storage
    // directory, would spoil it.
    const auto process = startProgram(program(), row.arguments);
    ASSERT_TRUE(process);
    ASSERT_TRUE(process->waitForFinished());
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), row.exitCode) << process->output().toStdString();
    // contains() on the list compares whole lines, so a prefix or a trailing addition makes the
    // row fail.
    EXPECT_TRUE(process->lines().contains(row.line)) << process->output().toStdString();
    EXPECT_FALSE(process->hasLine(QStringLiteral("Starting Torvex Server..."))) << process->output().toStdString();
    // Not even the default storage directory, nor the process marker.
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty()) << QDir(m_dir.path()).entryList().join(' ').toStdString();
    EXPECT_TRUE(QDir(process->runtimeDir()).isEmpty())
        << QDir(process->runtimeDir()).entryList().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(TorvexServerApp, ProgramCommandLineTest, testing::ValuesIn(programCommandLineCases),
                         rowName<ProgramCommandLineCase>);

class TorvexServerAppTest : public ServerProgramTest
{
};

TEST_F(TorvexServerAppTest, HelpIsTheWholeUsageText)
{
    const auto process = startProgram(program(), {QStringLiteral("--help")});
    ASSERT_TRUE(process);
    ASSERT_TRUE(process->waitForFinished());
    EXPECT_EQ(process->exitCode(), 0);
    // The whole output is compared, so a new, changed or reordered option needs the same change in
    // HelpText, including its line breaks. The program path is filled in because it depends on the
    // build directory.
    EXPECT_EQ(process->output(), QString::fromUtf8(HelpText).replace(QStringLiteral("@PROGRAM@"), program()));
    EXPECT_TRUE(QDir(process->runtimeDir()).isEmpty());
}

// --- Signals and clean stops ---

struct QuitSignalCase
{
    const char *name;
    // The number given to sendSignal.
    int signalNumber;
};

// All three signals must lead to the same orderly quit. By default each of them would end the
// process at once, without a teardown.
const QuitSignalCase quitSignalCases[] = {
    {"Terminate", SIGTERM},
    {"Interrupt", SIGINT},
    {"HangUp", SIGHUP},
};

class QuitSignalTest : public ServerProgramTest, public testing::WithParamInterface<QuitSignalCase>
{
};

TEST_P(QuitSignalTest, QuitsCleanlyAndLeavesAnIntactDatabase)
{
    ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir()));
    const auto server = startBoundServer();
    ASSERT_TRUE(server);
    // The server was told to listen on port 0, so the port the system chose has to be asked for.
    const quint16 port = server->waitForPort();
    // Seen while the server runs, the lock proves that its absence after the stop is a removal and
    // not a lock that was never made.
    EXPECT_TRUE(QFileInfo::exists(lockFilePath()));
    // No argument names a certificate: the prepared storage directory is what must make the server
    // present the preloaded pair.
    EXPECT_EQ(PeerProcess::presentedFingerprint(port),
              TestCertificatePairs::fingerprintOf(TestCertificatePairs::preloaded().certificatePem));

    server->sendSignal(GetParam().signalNumber);
    expectCleanStop(*server, lockFilePath());
    // Run after the process has ended, so it reads the database as the stop left it.
    EXPECT_EQ(SqliteCli(databaseFilePath()).run(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(TorvexServerApp, QuitSignalTest, testing::ValuesIn(quitSignalCases),
                         rowName<QuitSignalCase>);

TEST_F(TorvexServerAppTest, RestartKeepsTheCertificateMadeOnTheFirstStart)
{
    // A fresh storage directory: the first start makes and stores the self-signed pair.
    const auto first = startBoundServer();
    ASSERT_TRUE(first);
    const quint16 firstPort = first->waitForPort();
    // Confirms that this start found no database, without which the test would not cover the
    // making of the pair.
    EXPECT_FALSE(first->hasLine(QStringLiteral("Using existing database: ")));
    const QByteArray fingerprint = PeerProcess::presentedFingerprint(firstPort);
    // Has to be fatal: two empty fingerprints would compare equal below and the test would pass
    // without having seen a certificate.
    ASSERT_FALSE(fingerprint.isEmpty());
    // Without a push-token service pushes are off, said once at start and never as a failure.
    EXPECT_EQ(first->countLines(QStringLiteral("Push notifications are off: no push-token service address is set. "
                                               "Set TORVEX_PUSH_TOKEN_URL")),
              1)
        << first->output().toStdString();
    first->sendSignal(SIGTERM);
    expectCleanStop(*first, lockFilePath());
    // Looked for only after the stop, so the output of the whole run is covered.
    EXPECT_FALSE(first->hasLine(QStringLiteral("pushtoken"))) << first->output().toStdString();

    const auto second = startBoundServer();
    ASSERT_TRUE(second);
    // Asked for again, since the system may give the second server another port.
    const quint16 secondPort = second->waitForPort();
    EXPECT_TRUE(second->hasLine(QStringLiteral("Using existing database:  \"%1\"").arg(databaseFilePath())))
        << second->output().toStdString();
    // Equal fingerprints mean that the second start took the stored pair instead of making a new
    // one.
    EXPECT_EQ(PeerProcess::presentedFingerprint(secondPort), fingerprint);
    second->sendSignal(SIGTERM);
    expectCleanStop(*second, lockFilePath());
}

TEST_F(TorvexServerAppTest, SignalDuringStartUpActsOnceTheLoopRuns)
{
    ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir()));
    // Not startBoundServer: it returns only after the bind, and the signal has to arrive before
    // that.
    const auto server = startServer();
    ASSERT_TRUE(server);
    // Sent any earlier, the signal could meet a process that has no handler yet and end it by the
    // default action.
    ASSERT_TRUE(server->waitForLine(QStringLiteral("Starting Torvex Server..."))) << server->output().toStdString();
    server->sendSignal(SIGTERM);
    expectCleanStop(*server, lockFilePath());
    // The start-up ran to its end before the quit.
    const QStringList &lines = server->lines();
    // Both searches must go over the same list, or their iterators could not be compared.
    const auto bound = std::find_if(lines.cbegin(), lines.cend(),
                                    [](const QString &line) { return line.contains("Successfully bound to "); });
    const auto quitting = std::find_if(lines.cbegin(), lines.cend(),
                                       [](const QString &line) { return line.contains("Quitting..."); });
    EXPECT_LT(bound, quitting) << server->output().toStdString();
}

TEST_F(TorvexServerAppTest, KilledServerLeavesAnIntactDatabaseAndALockTheNextOneTakes)
{
    ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir()));
    const auto killed = startBoundServer();
    ASSERT_TRUE(killed);
    // SIGKILL cannot be handled, so none of the server's teardown runs.
    killed->sendSignal(SIGKILL);
    ASSERT_TRUE(killed->waitForFinished());
    // CrashExit is how QProcess reports a process ended by a signal it did not handle.
    EXPECT_EQ(killed->exitStatus(), QProcess::CrashExit);
    // The leftover lock is the point of the test: the next start has to notice that its owner is
    // gone.
    EXPECT_TRUE(QFileInfo::exists(lockFilePath()));
    // Checked before the next server opens the database, which could otherwise repair it first.
    EXPECT_EQ(SqliteCli(databaseFilePath()).run(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));

    const auto next = startBoundServer();
    ASSERT_TRUE(next);
    // A start that took the leftover lock for a live one would say this.
    EXPECT_FALSE(next->hasLine(QStringLiteral("Database is locked by another process.")));
    next->sendSignal(SIGTERM);
    expectCleanStop(*next, lockFilePath());
}

TEST_F(TorvexServerAppTest, SecondServerOnTheSameStorageIsRefused)
{
    ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir()));
    const auto first = startBoundServer();
    ASSERT_TRUE(first);
    const quint16 port = first->waitForPort();
    const QByteArray lock = readFile(lockFilePath());
    // Has to be fatal, because two empty readings would count as an unchanged lock below.
    ASSERT_FALSE(lock.isEmpty());

    // This server is meant not to bind, and startBoundServer would report that as a failure of the
    // test.
    const auto second = startServer();
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->waitForFinished());
    EXPECT_EQ(second->exitCode(), 1) << second->output().toStdString();
    EXPECT_TRUE(second->hasLine(QStringLiteral("Database is locked by another process.")));
    EXPECT_FALSE(second->hasLine(QStringLiteral("Successfully bound to ")));

    // The refused server must neither rewrite nor remove the lock that belongs to the first one.
    EXPECT_EQ(readFile(lockFilePath()), lock);
    // A certificate presented after the refusal shows that the first server still answers on its
    // port.
    EXPECT_FALSE(PeerProcess::presentedFingerprint(port).isEmpty());
    first->sendSignal(SIGTERM);
    expectCleanStop(*first, lockFilePath());
}

TEST_F(TorvexServerAppTest, ProcessMarkerNeverStopsASecondServerOnOtherStorage)
{
    ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir()));
    const QString otherStorage = path(QStringLiteral("other"));
    ASSERT_TRUE(ServerProcess::prepareStorageDir(otherStorage));
    const auto first = startBoundServer();
    ASSERT_TRUE(first);
    // The name is fixed and does not depend on the storage directory, so two servers with one
    // runtime directory meet at the same marker.
    const QString marker = first->runtimeDir() + QStringLiteral("/5e2a7c10-4b3d-4f8e-9a61-0c7d2e9b4f35.lock");
    EXPECT_TRUE(QFileInfo::exists(marker));

    // The first server's runtime directory is passed on purpose, to make the two share the marker.
    // The fixture has already given its own '--storage-dir'; if the later one did not win, this
    // server would meet the first one's lock and could not bind.
    const auto second = startBoundServer({QStringLiteral("--storage-dir"), otherStorage}, first->runtimeDir());
    ASSERT_TRUE(second);
    second->sendSignal(SIGTERM);
    expectCleanStop(*second, ServerProcess::databaseFilePath(otherStorage) + QStringLiteral(".lock"));
    // The first server's marker is its own.
    EXPECT_TRUE(QFileInfo::exists(marker));
    first->sendSignal(SIGTERM);
    expectCleanStop(*first, lockFilePath());
    // Together with the check above, this shows that the marker goes with the server that made it
    // and not with the first one to stop.
    EXPECT_FALSE(QFileInfo::exists(marker));
}

// A TLS server on 127.0.0.1 presenting the preloaded pair, which the server program does not trust: it prints
// its port, then takes every connection and lets each handshake fail.
class UntrustedTlsServer
{
public:
    // The two files must be written before the process starts, because the script loads them as
    // its first step.
    explicit UntrustedTlsServer(const QString &dir)
    {
        const TestCertificatePairs::Pair &pair = TestCertificatePairs::preloaded();
        writeFile(dir + QStringLiteral("/control.crt"), pair.certificatePem);
        writeFile(dir + QStringLiteral("/control.key"), pair.privateKeyPem);
        // With "-c" Python puts "-c" into sys.argv[0], so the directory arrives as sys.argv[1].
        m_process.start(QStringLiteral(TORVEX_PYTHON3), {QStringLiteral("-c"), QString::fromLatin1(Script), dir});
    }
    ~UntrustedTlsServer()
    {
        // The script loops without end, so it has to be killed; waiting afterwards lets the
        // QProcess go only once its process is gone.
        m_process.kill();
        m_process.waitForFinished();
    }

    // 0 when the peer did not start.
    quint16 port()
    {
        // Waits up to 30 seconds for the first output. Ask only once: the script prints a single
        // line, so a second call would wait the full time and give 0.
        if (!m_process.waitForReadyRead(30000))
            return 0;
        // Text that is not a number also becomes 0, which the caller takes as a failed start.
        return quint16(m_process.readLine().trimmed().toUInt());
    }

private:
    // Port 0 lets the system choose, and the script prints the number it got. The flush is needed
    // because Python holds back output to a pipe until its buffer fills, which one short line does
    // not do. wrap_socket carries out the handshake; its error is caught so that the loop can take
    // the next connection.
    static constexpr char Script[] = R"(
import socket, ssl, sys
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1] + "/control.crt", sys.argv[1] + "/control.key")
listener = socket.create_server(("127.0.0.1", 0))
print(listener.getsockname()[1], flush=True)
while True:
    connection, _ = listener.accept()
    try:
        context.wrap_socket(connection, server_side=True).close()
    except (ssl.SSLError, OSError):
        connection.close()
)";

    // Hides the function of the same name from TestFiles.h inside this class. A failed write is
    // not reported here; it shows when the script cannot load the pair, prints no port and port()
    // gives 0.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QProcess m_process;
};

TEST_F(TorvexServerAppTest, CloudModeRetriesAnUntrustedControlServerAndStillStopsOnSignal)
{
    ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir()));
    // Declared before the server, so it is destroyed after it and the address stays in use for as
    // long as the server may try it.
    UntrustedTlsServer controlServer(m_dir.path());
    const quint16 controlPort = controlServer.port();
    ASSERT_NE(controlPort, 0);
    const QString controlServerHostPort = QStringLiteral("127.0.0.1:%1").arg(controlPort);
    // Waiting for the bind shows that the server opens its own listener although the control
    // server cannot be used.
    const auto server =
        startBoundServer({QStringLiteral("--cloud"), QStringLiteral("--control-server"), controlServerHostPort});
    ASSERT_TRUE(server);
    // One failed handshake, then the attempt after the reconnect delay fails the same way.
    EXPECT_TRUE(server->waitForLines(QStringLiteral("Socket Error:"), 2)) << server->output().toStdString();

    // By now the server may be waiting for its next attempt, and that wait must not hold up the
    // quit.
    server->sendSignal(SIGTERM);
    expectCleanStop(*server, lockFilePath());
}

TEST_F(TorvexServerAppTest, AccountCommandIsStoredBeforeAListenerThatCannotBindEndsTheProcess)
{
    ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir()));
    // The line break ends the first line and is not part of the password.
    ASSERT_TRUE(writeFile(path(QStringLiteral("password")), "Adm1n-pass-22\n"));
    QTcpServer occupant;
    // Holds the port until the test ends, so the server finds it taken at any moment of its start.
    ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost, 0));
    // startServer would put port 0 first, while this test needs the one port that is taken.
    const auto server = startProgram(
        program(), {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(occupant.serverPort()),
                    QStringLiteral("--storage-dir"), storageDir(), QStringLiteral("--create-admin"),
                    QStringLiteral("--username"), QStringLiteral("root"), QStringLiteral("--password-file"),
                    path(QStringLiteral("password"))});
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->waitForFinished());
    EXPECT_EQ(server->exitStatus(), QProcess::NormalExit);
    // An exit status has eight bits, so an exit with -1 arrives here as 255. The other failed
    // starts tested here end with 1.
    EXPECT_EQ(server->exitCode(), 255) << server->output().toStdString();
    EXPECT_TRUE(server->hasLine(QStringLiteral("Cannot listen on 127.0.0.1:"))) << server->output().toStdString();

    // Reported and stored alike, and nothing of the process left behind.
    EXPECT_EQ(server->countLines(QStringLiteral("Admin account created. Username: root")), 1);
    const SqliteCli database(databaseFilePath());
    // The row must be in the database although the process ended in a failure, which shows that
    // the account is committed before the listener is tried.
    EXPECT_EQ(database.run(QStringLiteral("SELECT IS_ADMIN FROM USER WHERE USER_NAME = 'root'")), QStringLiteral("1"));
    EXPECT_EQ(database.run(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // A journal left behind would mean a transaction that was not finished.
    EXPECT_FALSE(QFileInfo::exists(databaseFilePath() + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(lockFilePath()));
    EXPECT_TRUE(QDir(server->runtimeDir()).isEmpty())
        << QDir(server->runtimeDir()).entryList().join(' ').toStdString();
}

struct UnwritableStorageCase
{
    const char *name;
    // The directory that takes no new file, under the test's directory.
    const char *readOnlyDir;
    // The storage directory given, under the test's directory; prepared when it is the read-only one.
    const char *storageDir;
    // The start of the logged line, up to the path.
    const char *text;
};

// In the first row the storage directory exists and refuses new files; in the second only its
// parent exists and refuses the new directory. The second line thus reads: Cannot create
// directory: "<dir>/parent/storage", followed by the reason.
const UnwritableStorageCase unwritableStorageCases[] = {
    {"ExistingStorageDirectory", "storage", "storage", "Cannot write to the storage directory:"},
    {"StorageDirectoryToCreate", "parent", "parent/storage", "Cannot create directory:"},
};

class UnwritableStorageTest : public ServerProgramTest, public testing::WithParamInterface<UnwritableStorageCase>
{
};

// Read-only through a read-only bind where the test runs as root (whom permissions do not stop), else through
// its permissions.
TEST_P(UnwritableStorageTest, IsReportedWithItsPathAndTheSystemsReason)
{
    const UnwritableStorageCase &row = GetParam();
    const QString readOnlyDir = path(QString::fromLatin1(row.readOnlyDir));
    const QString storage = path(QString::fromLatin1(row.storageDir));
    // Prepared while the directory can still be written to. In the other row only the parent is
    // made, as creating the storage directory is the step that has to fail.
    if (readOnlyDir == storage)
        ASSERT_TRUE(ServerProcess::prepareStorageDir(storage));
    else
        ASSERT_TRUE(QDir().mkpath(readOnlyDir));
    const QStringList serverArguments{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                                      QStringLiteral("--storage-dir"), storage};
    std::unique_ptr<ServerProcess> server;
    QString reason;
    if (::geteuid() == 0) {
        reason = QStringLiteral("Read-only file system");
        // unshare gives the process a mount table of its own, so the read-only bind is not seen by
        // the test and goes away with the process. In the shell "$0" is the program and "$@" its
        // arguments, and exec keeps the process, so the exit status is the server's. arg() fills
        // both places of '%1' with the same path.
        server = startProgram(QStringLiteral("/usr/bin/unshare"),
                              QStringList{QStringLiteral("--mount"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                          QStringLiteral("mount --bind -o ro '%1' '%1' && exec \"$0\" \"$@\"")
                                              .arg(readOnlyDir)}
                                  + QStringList{program()} + serverArguments);
    } else {
        reason = QStringLiteral("Permission denied");
        // Without the write right no entry can be made, while reading and entering still work, so
        // the failure comes from the creation alone.
        ASSERT_TRUE(QFile::setPermissions(readOnlyDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        server = startProgram(program(), serverArguments);
    }
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->waitForFinished());
    // Given back before the further checks, since the temporary directory cannot be emptied at the
    // end without the write right.
    QFile::setPermissions(readOnlyDir, OwnerOnlyDirectory);
    EXPECT_EQ(server->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server->exitCode(), 1) << server->output().toStdString();
    // The three texts are filled in together, so a percent sign in the path is not taken for a
    // place to fill. The count of 1 also rules out that the failure is logged a second time on its
    // way up.
    EXPECT_EQ(server->countLines(QStringLiteral("%1 \"%2\" %3").arg(QString::fromLatin1(row.text), storage, reason)), 1)
        << server->output().toStdString();
    // The lock cannot be created in such a directory either, and that must not be reported as
    // another process holding it.
    EXPECT_FALSE(server->hasLine(QStringLiteral("Database is locked by another process.")));
    EXPECT_FALSE(QFileInfo::exists(ServerProcess::databaseFilePath(storage) + QStringLiteral(".lock")));
    EXPECT_TRUE(QDir(server->runtimeDir()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(TorvexServerApp, UnwritableStorageTest, testing::ValuesIn(unwritableStorageCases),
                         rowName<UnwritableStorageCase>);

// --- Start-up failures after the command line ---

struct StartUpFailureCase
{
    const char *name;
    // Prepares the temporary directory; "storage" is the storage directory given.
    std::function<void(const QTemporaryDir &)> prepare;
    // Added after the fixture's own arguments, so a second '--storage-dir' here takes the place of
    // the first.
    QStringList extraArguments;
    // A part of a line.
    QString line;
    // Looked at only if storageDir() was not a directory before the start; in
    // DatabasePathIsDirectory the preparation makes it, so the value is not used there.
    bool storageDirCreated;
};

const QString AccountsOption = QStringLiteral("--initial-accounts");

std::vector<StartUpFailureCase> startUpFailureCases()
{
    const auto nothing = [](const QTemporaryDir &) {};
    // The first two rows put a regular file where a directory is needed, once as an ancestor and
    // once as the storage directory itself. The third makes a directory under the database's name.
    // The accounts rows expect no storage directory, so the accounts file must be read before
    // anything is created.
    return {
        {"ParentIsRegularFile",
         [](const QTemporaryDir &dir) { writeFile(dir.filePath("storage"), "x"); },
         {"--storage-dir", "storage/inner/storage"},
         "Cannot create storage folder: ",
         false},
        {"StorageDirIsRegularFile",
         [](const QTemporaryDir &dir) { writeFile(dir.filePath("storage"), "x"); },
         {},
         "Cannot create directory: ",
         false},
        {"DatabasePathIsDirectory",
         [](const QTemporaryDir &dir) { QDir(dir.path()).mkpath("storage/torvex_server_database_v9.db"); },
         {},
         "Start-up failed: ",
         true},
        {"AccountsFileMissing", nothing, {AccountsOption, "missing.json"},
         "Cannot use the initial accounts file: \"missing.json\" ", false},
        {"AccountsFileNotJson",
         [](const QTemporaryDir &dir) { writeFile(dir.filePath("a.json"), ValidAccounts.chopped(1).toUtf8()); },
         {AccountsOption, "a.json"},
         "Cannot use the initial accounts file: \"a.json\" Not JSON: ",
         false},
        {"AccountsFileWithOneTestUser",
         [](const QTemporaryDir &dir) {
             // Cutting off the outer brace leaves {"administrator": {...} and the added text
             // continues it with a list of one test user and a new closing brace. The JSON is
             // valid, so only the number of entries can be refused.
             writeFile(dir.filePath("a.json"),
                       ValidAccounts.chopped(1).toUtf8()
                           + R"(, "test_users": [{"user_name": "u", "display_name": "U", "password": "pw"}]})");
         },
         {AccountsOption, "a.json"},
         "test_users holds 1 entries, not 0 or 2.",
         false},
    };
}

class StartUpFailureTest : public ServerProgramTest, public testing::WithParamInterface<StartUpFailureCase>
{
};

TEST_P(StartUpFailureTest, LogsTheReasonAndExitsWith1)
{
    const StartUpFailureCase &row = GetParam();
    // Has to come before the start, as it sets up the obstacle the server must meet.
    row.prepare(m_dir);
    // Read after the preparation and before the start, the only moment that tells a prepared
    // directory from one the server made.
    const bool storageWasDir = QFileInfo(storageDir()).isDir();
    const auto server = startServer(row.extraArguments);
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->waitForFinished());
    EXPECT_EQ(server->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server->exitCode(), 1) << server->output().toStdString();
    // Exactly one line: a reason logged twice fails as much as a missing one.
    EXPECT_EQ(server->countLines(row.line), 1) << server->output().toStdString();
    EXPECT_FALSE(server->hasLine(QStringLiteral("Successfully bound to ")));
    // The accounts file's passwords are never logged.
    EXPECT_FALSE(server->output().contains(QStringLiteral("topsecret-xyz"))) << server->output().toStdString();
    // Example: StorageDirIsRegularFile has a file there before and after, so isDir() is false, as
    // the row expects.
    if (!storageWasDir) {
        EXPECT_EQ(QFileInfo(storageDir()).isDir(), row.storageDirCreated);
    }
    EXPECT_FALSE(QFileInfo::exists(lockFilePath()));
    // A start that fails must leave no lock, no open transaction and no process marker.
    EXPECT_FALSE(QFileInfo::exists(databaseFilePath() + QStringLiteral("-journal")));
    EXPECT_TRUE(QDir(server->runtimeDir()).isEmpty())
        << QDir(server->runtimeDir()).entryList().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(TorvexServerApp, StartUpFailureTest, testing::ValuesIn(startUpFailureCases()),
                         rowName<StartUpFailureCase>);

struct PasswordSourceCase
{
    const char *name;
    QStringList arguments;
    // True only where the password itself stands on the command line.
    bool warned;
};

// Both rows use the password "pw", so only the way it is given differs.
const PasswordSourceCase passwordSourceCases[] = {
    {"OnCommandLine", {"--password", "pw"}, true},
    {"FromFile", {"--password-file", "password"}, false},
};

class PasswordSourceTest : public ServerProgramTest, public testing::WithParamInterface<PasswordSourceCase>
{
};

TEST_P(PasswordSourceTest, PasswordOnTheCommandLineIsWarnedAbout)
{
    // Written for both rows, though only FromFile names it; its relative path is found because the
    // server runs in this directory.
    ASSERT_TRUE(writeFile(path(QStringLiteral("password")), "pw\n"));
    // A missing accounts file ends the start at once, after the warnings.
    const auto server = startServer(GetParam().arguments + QStringList{AccountsOption, "missing.json"});
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->waitForFinished());
    EXPECT_EQ(server->exitCode(), 1) << server->output().toStdString();
    // The exact count also fails a warning that is given twice, or given for the file.
    EXPECT_EQ(server->countLines(QStringLiteral("The '--password' option shows the password to every user of this "
                                                "machine; '--password-file' keeps it private.")),
              GetParam().warned ? 1 : 0)
        << server->output().toStdString();
}

INSTANTIATE_TEST_SUITE_P(TorvexServerApp, PasswordSourceTest, testing::ValuesIn(passwordSourceCases),
                         rowName<PasswordSourceCase>);

// --- Permissions of what the server creates ---

struct UmaskCase
{
    const char *name;
    // In octal, as text, since it goes into a shell command.
    const char *umask;
};

// A mask only takes rights away: 022 turns 0777 into 0755 and 0666 into 0644, and 000 takes
// nothing. Neither leads to 0700 or 0600, so those modes can come only from the server itself.
const UmaskCase umaskCases[] = {
    {"Umask022", "022"},
    {"Umask000", "000"},
};

class StoragePermissionsTest : public ServerProgramTest, public testing::WithParamInterface<UmaskCase>
{
};

TEST_P(StoragePermissionsTest, StorageIsTheOwnersOnlyWhateverTheUmask)
{
    ASSERT_TRUE(writeFile(path("accounts.json"), ValidAccounts.toUtf8()));
    // The parent does not exist yet either, so the server has to create two levels, and both are
    // checked.
    const QString storage = path(QStringLiteral("parent/storage"));
    // The mask set in the shell survives exec, and the server takes over the shell's process, so
    // the signal below reaches it directly. "$0" is the program and "$@" the arguments after it.
    QStringList arguments{QStringLiteral("-c"), QStringLiteral("umask %1; exec \"$0\" \"$@\"").arg(GetParam().umask),
                          program(),        QStringLiteral("--listen"),
                          QStringLiteral("127.0.0.1:0"), QStringLiteral("--storage-dir"),
                          storage,          AccountsOption,
                          path("accounts.json")};
    const auto server = startProgram(QStringLiteral("/bin/sh"), arguments);
    ASSERT_TRUE(server);
    // startProgram does not wait for the bind. Once the port is known the database and its lock
    // exist and can be looked at.
    ASSERT_NE(server->waitForPort(), 0) << server->output().toStdString();

    const QString database = ServerProcess::databaseFilePath(storage);
    EXPECT_EQ(QFileInfo(path("parent")).permissions(), OwnerOnlyDirectory);
    EXPECT_EQ(QFileInfo(storage).permissions(), OwnerOnlyDirectory);
    EXPECT_EQ(QFileInfo(database).permissions(), OwnerOnlyFile);
    // Can be checked only while the server runs, because a clean stop removes the lock.
    EXPECT_EQ(QFileInfo(database + ".lock").permissions(), OwnerOnlyFile);
    server->sendSignal(SIGTERM);
    expectCleanStop(*server, database + ".lock");
    // Checked again after the stop, in case closing the database changed its mode or put a new
    // file in its place.
    EXPECT_EQ(QFileInfo(database).permissions(), OwnerOnlyFile);
}

INSTANTIATE_TEST_SUITE_P(TorvexServerApp, StoragePermissionsTest, testing::ValuesIn(umaskCases),
                         rowName<UmaskCase>);

} // namespace
