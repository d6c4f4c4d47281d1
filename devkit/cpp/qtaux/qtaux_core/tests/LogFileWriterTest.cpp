/*
 * Drives LogFileWriter against a temporary directory and a clock held in the fixture, then checks
 * the names and bytes of the files left on disk. Every write hands over the entry, a callable that
 * gives the directory, a size limit and a file count. New files are named after the clock to the
 * second, so a test has to advance m_now before it can expect a second file. The table at the end
 * checks which names count as the writer's own.
 */
#include "application_logger/impl/LogFileWriter.h"
#include "RowName.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using application_logger_impl::LogFileWriter;
using application_logger_impl::LogLocations;

namespace {

constexpr qint64 oneMiB = 1048576;

// A log directory with a clock that the test moves by hand.
class LogFileWriterTest : public testing::Test
{
protected:
    // The writer keeps a callable that reads m_now on each call, so a later change to m_now takes
    // effect at once.
    LogFileWriterTest()
        : m_now(QDate(2026, 12, 14), QTime(23, 1, 45))
        , m_writer([this] { return m_now; })
    {
    }

    void write(const QByteArray &entry, int maxFileCount = 10)
    {
        // The false flag marks a normal log directory, in which old files may be pruned.
        m_writer.write(entry, [this] { return LogLocations::Directory{QDir(m_dir.path()), false}; }, oneMiB,
                       maxFileCount);
    }

    QStringList fileNames() const { return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name); }

    QByteArray contentsOf(const QString &name) const
    {
        QFile file(m_dir.filePath(name));
        // A missing file reads the same as an empty one, so a test that cares about existence
        // compares fileNames() too.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void touch(const QString &name, const QDateTime &modified) const
    {
        QFile file(m_dir.filePath(name));
        // A failed ASSERT here leaves only touch(), and the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old\r\n");
        file.close();
        // The time is set after a close and reopen, so that flushing the written data cannot
        // change it again. ReadWrite keeps the content, where WriteOnly would truncate it.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    QTemporaryDir m_dir;
    QDateTime m_now;
    LogFileWriter m_writer;
};

TEST_F(LogFileWriterTest, FirstEntryStartsAFileNamedAfterTheTime)
{
    write("one");
    write("two");
    EXPECT_EQ(fileNames(), QStringList{"2026-12-14-23-01-45.log"});
    EXPECT_EQ(contentsOf("2026-12-14-23-01-45.log"), "one\r\ntwo\r\n");
    EXPECT_EQ(m_writer.currentFilePath(), m_dir.filePath("2026-12-14-23-01-45.log"));
}

TEST_F(LogFileWriterTest, EntryCrossingTheLimitStaysAndTheNextStartsANewFile)
{
    // 998 bytes plus CR LF make 1000. After 1048 entries the file holds 1,048,000 bytes, still
    // under 1,048,576, so entry 1049 goes in whole and the file ends at 1,049,000.
    const QByteArray entry(998, 'x');
    for (int i = 0; i < 1049; ++i)
        write(entry);
    m_now = m_now.addSecs(1);
    write("next");
    EXPECT_EQ(fileNames(), (QStringList{"2026-12-14-23-01-45.log", "2026-12-14-23-01-46.log"}));
    EXPECT_EQ(contentsOf("2026-12-14-23-01-45.log").size(), 1049 * 1000);
    EXPECT_EQ(contentsOf("2026-12-14-23-01-46.log"), "next\r\n");
}

TEST_F(LogFileWriterTest, FileAtTheLimitIsStillWritten)
{
    // With CR LF the file is exactly 1,048,576 bytes, and only a larger one is replaced. The clock
    // moves on so that a wrong rotation would show as a second name.
    write(QByteArray(oneMiB - 2, 'x'));
    m_now = m_now.addSecs(1);
    write("same file");
    EXPECT_EQ(fileNames(), QStringList{"2026-12-14-23-01-45.log"});
}

TEST_F(LogFileWriterTest, RotationWithinOneSecondKeepsWritingTheOldFile)
{
    // This file is 2 bytes over the limit, but the new name would equal the old one until the
    // clock moves, so the next entry is appended instead of lost.
    write(QByteArray(oneMiB, 'x'));
    write("kept");
    EXPECT_EQ(fileNames(), QStringList{"2026-12-14-23-01-45.log"});
    EXPECT_TRUE(contentsOf("2026-12-14-23-01-45.log").endsWith("x\r\nkept\r\n"));
    m_now = m_now.addSecs(1);
    write("new");
    EXPECT_EQ(contentsOf("2026-12-14-23-01-46.log"), "new\r\n");
}

TEST_F(LogFileWriterTest, TakenNameOnTheFirstEntryDropsEntriesUntilTheNextSecond)
{
    // There is no earlier file to fall back on here, so the entry is dropped and the existing file
    // is left as it was.
    touch("2026-12-14-23-01-45.log", m_now);
    write("lost");
    EXPECT_TRUE(m_writer.currentFilePath().isEmpty());
    EXPECT_EQ(contentsOf("2026-12-14-23-01-45.log"), "old\r\n");
    m_now = m_now.addSecs(1);
    write("found");
    EXPECT_EQ(contentsOf("2026-12-14-23-01-46.log"), "found\r\n");
}

TEST_F(LogFileWriterTest, PruningDeletesTheOldestOwnFilesOnlyAndSparesForeignOnes)
{
    const QDateTime past(QDate(2026, 1, 1), QTime(0, 0));
    touch("2026-01-01-00-00-00.log", past);
    touch("2026-01-01-00-00-01.log", past.addSecs(1));
    touch("2026-01-01-00-00-02.log", past.addSecs(2));
    // The foreign files are older than all the others, so they would go first if age alone
    // decided.
    touch("notes.log", past.addSecs(-100));
    touch("crash-01-01-2026-00-00-00.log", past.addSecs(-100));
    touch("2026-01-01-00-00-03.txt", past.addSecs(-100));
    // The limit of 2 includes the file being started: of four own files, the two oldest go.
    write("entry", 2);
    EXPECT_EQ(fileNames(), (QStringList{"2026-01-01-00-00-02.log", "2026-01-01-00-00-03.txt", "2026-12-14-23-01-45.log",
                                        "crash-01-01-2026-00-00-00.log", "notes.log"}));
}

TEST_F(LogFileWriterTest, CountOfOneLeavesOnlyTheNewFile)
{
    write(QByteArray(oneMiB, 'x'), 1);
    m_now = m_now.addSecs(1);
    write("second", 1);
    EXPECT_EQ(fileNames(), QStringList{"2026-12-14-23-01-46.log"});
}

TEST_F(LogFileWriterTest, NothingIsDeletedInTheWorkingDirectoryFallback)
{
    touch("2026-01-01-00-00-00.log", QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    // The true flag marks the fallback. Without it, a count of 1 would delete the older file.
    m_writer.write("entry", [this] { return LogLocations::Directory{QDir(m_dir.path()), true}; }, oneMiB, 1);
    EXPECT_EQ(fileNames(), (QStringList{"2026-01-01-00-00-00.log", "2026-12-14-23-01-45.log"}));
}

TEST_F(LogFileWriterTest, DirectoryIsAskedOnlyWhenAFileStarts)
{
    int asked = 0;
    const auto directory = [this, &asked] {
        ++asked;
        return LogLocations::Directory{QDir(m_dir.path()), false};
    };
    m_writer.write("a", directory, oneMiB, 10);
    m_writer.write("b", directory, oneMiB, 10);
    EXPECT_EQ(asked, 1);
}

struct NameCase
{
    const char *name;
    const char *fileName;
    bool isLogFile;
};

class LogFileNameTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(LogFileNameTest, OwnName)
{
    EXPECT_EQ(LogFileWriter::isLogFileName(QString::fromUtf8(GetParam().fileName)), GetParam().isLogFile);
}

// The whole name has to match, including the lower-case extension.
INSTANTIATE_TEST_SUITE_P(Cases, LogFileNameTest,
                         testing::Values(NameCase{"Own", "2026-12-14-23-01-45.log", true},
                                         NameCase{"Foreign", "notes.log", false},
                                         NameCase{"CrashReport", "crash-14-12-2026-23-01-45.log", false},
                                         NameCase{"ExtraSuffix", "2026-12-14-23-01-45.log.bak", false},
                                         NameCase{"UpperCaseExtension", "2026-12-14-23-01-45.LOG", false},
                                         NameCase{"Prefixed", "x2026-12-14-23-01-45.log", false}),
                         rowName<NameCase>);

} // namespace
