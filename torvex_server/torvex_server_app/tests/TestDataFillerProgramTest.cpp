/*
 * Runs the server program with a test data filler configuration and checks how the start and the
 * stop go. Unusable configurations must end the process with status 1, while a usable one must let
 * the server bind, announce the filler and stop cleanly on a signal. The last test stops the
 * server while password work is still queued and compares the numbers in its output with the rows
 * in the database.
 */
#include "ServerProgramTest.h"

#include "QtPrinters.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>

#include <sched.h>

namespace {

struct BadConfigCase
{
    const char *name;
    // Written as the configuration file unless null.
    QByteArray content;
    // "<dir>" stands for the temporary directory, whose path is known only when the test runs.
    QString expectedLine;
};

// A configuration the test data filler cannot use ends the start-up with status 1 after a clean teardown, so
// the database lock is given back.
class TestDataFillerProgramTest : public ServerProgramTest, public testing::WithParamInterface<BadConfigCase>
{
};

TEST_P(TestDataFillerProgramTest, ABadConfigurationEndsTheStartUpWithStatusOne)
{
    ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir()));
    const QString configPath = path(QStringLiteral("filler.json"));
    // Null and empty differ here: a row with QByteArray() leaves the file out, while an empty but
    // non-null content would be written as an empty file.
    if (!GetParam().content.isNull())
        ASSERT_TRUE(writeFile(configPath, GetParam().content));
    const auto server = startServer({QStringLiteral("--test-data-filler-config"), configPath});
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->waitForFinished());
    EXPECT_EQ(server->exitCode(), 1) << server->output().toStdString();
    // replace() changes the string in place, so it works on a copy of the constant row.
    const QString expected = QString(GetParam().expectedLine).replace(QStringLiteral("<dir>"), m_dir.path());
    EXPECT_TRUE(server->hasLine(expected)) << expected.toStdString() << "\n" << server->output().toStdString();
    EXPECT_FALSE(QFileInfo::exists(lockFilePath()));
}

// In the second row the comma before the closing brace is what breaks the JSON.
const BadConfigCase badConfigCases[] = {
    {"MissingFile", QByteArray(), QStringLiteral("Test data filler config not found: \"<dir>\"")},
    {"InvalidJson", "{\"total_number_of_users\": 1, }",
     QStringLiteral("\"Json parse error: object is missing after a comma\"")},
};

INSTANTIATE_TEST_SUITE_P(Program, TestDataFillerProgramTest, testing::ValuesIn(badConfigCases),
                         rowName<BadConfigCase>);

class TestDataFillerStartProgramTest : public ServerProgramTest
{
};

TEST_F(TestDataFillerStartProgramTest, AUsableConfigurationStartsTheFillerAndTheServerStopsCleanly)
{
    ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir()));
    ASSERT_TRUE(writeFile(path(QStringLiteral("filler.json")), "{\"total_number_of_users\": 3}"));
    const auto server = startBoundServer({QStringLiteral("--test-data-filler-config"), path("filler.json")});
    ASSERT_TRUE(server);
    // The line shows that the filler has started, so the signal below reaches a server with a
    // working filler.
    EXPECT_TRUE(server->waitForLine(QStringLiteral("every generated account has its base user name as password")))
        << server->output().toStdString();
    server->sendSignal(SIGTERM);
    ASSERT_TRUE(server->waitForFinished());
    EXPECT_EQ(server->exitCode(), 0) << server->output().toStdString();
}

// The first processor the test may run on.
int firstAllowedCpu()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Process id 0 means the caller. Processor 0 cannot simply be taken, as a container or a batch
    // system may withhold it: with processors 2 and 3 allowed, the result is 2.
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &allowed))
                return cpu;
        }
    }
    // Reached when the mask cannot be read or names no processor.
    return 0;
}

// The filler queues the verifiers of its 2000 character pictures at its start; on one processor they take many
// seconds, so a stop right then finds them queued, drops them unrun, and the last commit keeps the users made.
TEST_F(TestDataFillerStartProgramTest, AStopDropsTheQueuedPasswordJobsAndKeepsTheUsersMadeSoFar)
{
    ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir()));
    // A picture of one pixel; the filler stores a character's picture as it reads it.
    static const char picture[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00"
        "\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x00\x02\x00\x00\x05\x00\x01\x7a\x5e"
        "\xab\x3f\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("pictures"))));
    // One password per picture: each name's first part differs.
    for (int i = 0; i < 2000; ++i) {
        // The length is given outright because the picture contains zero bytes, and the 1 taken
        // off is the zero that ends the literal. The names run from Character0_Test.jpg to
        // Character1999_Test.jpg.
        ASSERT_TRUE(writeFile(path(QStringLiteral("pictures/Character%1_Test.jpg").arg(i)),
                              QByteArray(picture, sizeof(picture) - 1)));
    }
    ASSERT_TRUE(writeFile(path(QStringLiteral("filler.json")),
                          "{\"characters_dirs\": [\"pictures\"], \"total_number_of_users\": 70000}"));
    // taskset sets the processor and then replaces itself with the server, so the process started
    // here is the server: the signal, the exit status and the output are the server's own. The
    // restriction also holds for the threads it creates.
    const auto server = startProgram(
        QStringLiteral("taskset"),
        {QStringLiteral("-c"), QString::number(firstAllowedCpu()), program(), QStringLiteral("--listen"),
         QStringLiteral("127.0.0.1:0"), QStringLiteral("--storage-dir"), storageDir(),
         QStringLiteral("--test-data-filler-config"), path(QStringLiteral("filler.json"))});
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->waitForLine(QStringLiteral("every generated account has its base user name as password")))
        << server->output().toStdString();

    // Sent as soon as the line is seen, since any wait here would give the queue time to empty.
    server->sendSignal(SIGTERM);
    ASSERT_TRUE(server->waitForFinished());
    EXPECT_EQ(server->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server->exitCode(), 0) << server->output().toStdString();
    const QString output = server->output();
    // The first number counts all the dropped jobs, the second those of test data users. No client
    // logs in during this test, so the two must agree.
    const QRegularExpressionMatch dropped =
        QRegularExpression(QStringLiteral("Stop: (\\d+) password jobs dropped before they started \\((\\d+) for test "
                                          "data users\\)\\."))
            .match(output);
    ASSERT_TRUE(dropped.hasMatch()) << output.toStdString();
    EXPECT_EQ(dropped.captured(1), dropped.captured(2));
    // With 0 dropped, the stop would have come too late to test anything.
    EXPECT_GT(dropped.captured(1).toInt(), 0);
    const QRegularExpressionMatch made =
        QRegularExpression(QStringLiteral("Test data filler stopped: (\\d+) users made, ")).match(output);
    ASSERT_TRUE(made.hasMatch()) << output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(lockFilePath()));
    const SqliteCli database(databaseFilePath());
    // The database is opened only after the server has ended, so the last commit is already in it.
    EXPECT_EQ(database.run(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // Both sides are text: with "120 users made" in the output, the query must give "120". A
    // smaller count would mean that users reported as made were lost at the stop.
    EXPECT_EQ(database.run(QStringLiteral("SELECT count(*) FROM USER")), made.captured(1));
}

} // namespace
