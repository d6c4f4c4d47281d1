/*
 * Checks how the server's path follows from the launcher's directory, and the default storage
 * directory. The table cases use only text and need no such directories on disk, while the later
 * tests use the running test program's own directory and application names.
 */
#include "config/PathUtil.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "TemporarySettingsStore.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

struct ServerPathCase
{
    // Labels the case in the test's name through rowName.
    const char *name;
    const char *applicationDirPath;
    const char *serverPath;
};

class PathUtilServerPathTest : public testing::TestWithParam<ServerPathCase>
{
};

TEST_P(PathUtilServerPathTest, FindsTheServerBesideTheLauncher)
{
    EXPECT_EQ(PathUtil::torvexServerAppPathNameIn(GetParam().applicationDirPath), GetParam().serverPath);
}

// In the case with two "/GeneratedFiles/" parts, the cut at the first leaves "/src/gui", whose
// parent is "/src"; the ending "/Debug" still picks the configuration. Differences in case matter:
// "/debug" gives Release, and "/generatedfiles/" counts as an installed directory.
INSTANTIATE_TEST_SUITE_P(
    Dirs, PathUtilServerPathTest,
    testing::Values(
        ServerPathCase{"Installed", "/opt/torvex/bin", "/opt/torvex/bin/torvex_server_app"},
        ServerPathCase{"BuildTreeDebug", "/src/torvex/torvex_server_gui/GeneratedFiles/Debug",
                       "/src/torvex/torvex_server_app/GeneratedFiles/Debug/torvex_server_app"},
        ServerPathCase{"BuildTreeRelease", "/src/torvex/torvex_server_gui/GeneratedFiles/Release",
                       "/src/torvex/torvex_server_app/GeneratedFiles/Release/torvex_server_app"},
        ServerPathCase{"BuildTreeOtherConfiguration", "/src/torvex/torvex_server_gui/GeneratedFiles/RelWithDebInfo",
                       "/src/torvex/torvex_server_app/GeneratedFiles/Release/torvex_server_app"},
        ServerPathCase{"DebugIsCaseSensitive", "/src/torvex/torvex_server_gui/GeneratedFiles/debug",
                       "/src/torvex/torvex_server_app/GeneratedFiles/Release/torvex_server_app"},
        ServerPathCase{"FirstGeneratedFilesPart", "/src/gui/GeneratedFiles/x/GeneratedFiles/Debug",
                       "/src/torvex_server_app/GeneratedFiles/Debug/torvex_server_app"},
        ServerPathCase{"GeneratedFilesIsCaseSensitive", "/src/gui/generatedfiles/Debug",
                       "/src/gui/generatedfiles/Debug/torvex_server_app"}),
    rowName<ServerPathCase>);

TEST(PathUtilTest, AMissingServerIsLoggedAndItsPathReturned)
{
    LogCapture log;
    // Holds only while the test program's directory has no server beside it and does not lie below
    // "/GeneratedFiles/".
    const QString expected = QCoreApplication::applicationDirPath() + "/torvex_server_app";
    EXPECT_EQ(PathUtil::torvexServerAppPathName(), expected);
    EXPECT_EQ(PathUtil::torvexServerAppDirPath(), QCoreApplication::applicationDirPath());
    // Two equal lines, because torvexServerAppDirPath() obtains the path through
    // torvexServerAppPathName() and so repeats the check.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList(2, "File not found: \"" + expected + "\""));
}

TEST(PathUtilTest, DefaultStorageDirDropsGuiFromTheLaunchersDataDir)
{
    // Has to exist before the path is asked for, since AppDataLocation is built from the
    // organization and application names.
    TemporarySettingsStore store("Torvex", "Torvex Server GUI");
    const QString launcherData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_TRUE(launcherData.endsWith("/Torvex/Torvex Server GUI"));
    // The 4 is the length of " GUI" with its leading space, leaving a path that ends in
    // "/Torvex/Torvex Server".
    EXPECT_EQ(PathUtil::defaultStorageDir(), launcherData.chopped(4));
}

} // namespace
