/*
 * Checks how the directory for logs or crash reports is chosen and how the log files in a
 * directory are listed. A configured log path comes first, then a subdirectory of the data
 * location, then the working directory, which is flagged as a fallback. Missing directories are
 * created on the way.
 */
#include "application_logger/impl/LogLocations.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using application_logger_impl::LogLocations;

namespace {

class LogLocationsTest : public testing::Test
{
protected:
    // Has to stay declared before m_locations, whose initialiser uses its path.
    QTemporaryDir m_data;
    LogLocations m_locations{m_data.path()};
};

TEST_F(LogLocationsTest, ConfiguredDirectoryIsCreatedAndUsed)
{
    const QString wanted = m_data.filePath("a/b/logs");
    const LogLocations::Directory directory = m_locations.logsDirectory(wanted);
    EXPECT_EQ(directory.dir.absolutePath(), wanted);
    EXPECT_FALSE(directory.isWorkingDirectoryFallback);
    EXPECT_TRUE(QFileInfo(wanted).isDir());
}

TEST_F(LogLocationsTest, EmptyConfiguredDirectoryMeansLogsUnderTheDataLocation)
{
    EXPECT_EQ(m_locations.logsDirectory(QString()).dir.absolutePath(), m_data.filePath("logs"));
    EXPECT_EQ(m_locations.crashReportsDirectory().dir.absolutePath(), m_data.filePath("crash_reports"));
    EXPECT_TRUE(QFileInfo(m_data.filePath("crash_reports")).isDir());
}

TEST_F(LogLocationsTest, DirectoryThatCannotBeCreatedFallsBackToTheDataLocation)
{
    // A plain file stands where a parent directory is needed, so "file/logs" cannot be created,
    // even with full rights.
    QFile blocker(m_data.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(m_locations.logsDirectory(m_data.filePath("file/logs")).dir.absolutePath(), m_data.filePath("logs"));
}

TEST_F(LogLocationsTest, WorkingDirectoryIsTheLastResort)
{
    QFile blocker(m_data.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Here the data location is itself a file, which blocks both the configured path and the
    // subdirectories under the data location.
    const LogLocations blocked(m_data.filePath("file"));
    const LogLocations::Directory logs = blocked.logsDirectory(m_data.filePath("file/x"));
    EXPECT_EQ(logs.dir.absolutePath(), QDir::currentPath());
    EXPECT_TRUE(logs.isWorkingDirectoryFallback);
    EXPECT_TRUE(blocked.crashReportsDirectory().isWorkingDirectoryFallback);
}

TEST_F(LogLocationsTest, ListingHoldsLogFilesOldestFirstByModificationTime)
{
    const QDir dir(m_data.path());
    const QDateTime base(QDate(2026, 5, 1), QTime(12, 0));
    // The number is the age offset in seconds. By time the order is 10, 20, 30, which differs from
    // the order of creation. The extension matches in either case, and the hidden file is left
    // out.
    const QList<std::pair<QString, int>> files = {
        {"crash-03-05-2026-00-00-00.log", 30}, {"crash-01-05-2026-00-00-00.log", 10}, {"other.LOG", 20},
        {"ignored.txt", 0}, {".hidden.log", 5}};
    for (const auto &[name, offset] : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.setFileTime(base.addSecs(offset), QFileDevice::FileModificationTime));
    }
    // A directory with a matching name must not be listed as a file.
    ASSERT_TRUE(dir.mkdir("sub.log"));
    QStringList names;
    for (const QFileInfo &info : LogLocations::listLogFiles(dir))
        names.append(info.fileName());
    EXPECT_EQ(names, (QStringList{"crash-01-05-2026-00-00-00.log", "other.LOG", "crash-03-05-2026-00-00-00.log"}));
}

} // namespace
