#include "ServerProgramTest.h"

#include "QtPrinters.h"
#include "RowName.h"
#include "TestFiles.h"

#include <QFileInfo>

#include <csignal>

namespace {

struct BadConfigCase
{
    const char *name;
    // Written as the configuration file unless null.
    QByteArray content;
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
    if (!GetParam().content.isNull())
        ASSERT_TRUE(writeFile(configPath, GetParam().content));
    const auto server = startServer({QStringLiteral("--test-data-filler-config"), configPath});
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->waitForFinished());
    EXPECT_EQ(server->exitCode(), 1) << server->output().toStdString();
    const QString expected = QString(GetParam().expectedLine).replace(QStringLiteral("<dir>"), m_dir.path());
    EXPECT_TRUE(server->hasLine(expected)) << expected.toStdString() << "\n" << server->output().toStdString();
    EXPECT_FALSE(QFileInfo::exists(lockFilePath()));
}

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
    EXPECT_TRUE(server->waitForLine(QStringLiteral("every generated account has its base user name as password")))
        << server->output().toStdString();
    server->sendSignal(SIGTERM);
    ASSERT_TRUE(server->waitForFinished());
    EXPECT_EQ(server->exitCode(), 0) << server->output().toStdString();
}

} // namespace
