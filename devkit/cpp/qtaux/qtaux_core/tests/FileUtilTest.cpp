/*
 * Reads and replaces whole files in a fresh temporary directory and provokes failures on purpose.
 * A failed read must leave the caller's buffer as it was, and a failed write must leave an
 * existing file as it was with nothing extra beside it; the exact critical message tells the
 * causes apart. Two scope objects change state of the whole process, the effective user and the
 * file size limit, for the span of one write. They end before the checks, which therefore run
 * under normal conditions.
 */
#include "misc/FileUtil.h"

#include "LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Root passes every permission check, so a read-only directory only stops a write when the test runs
// as someone else: as root, the test takes the identity of "nobody" for the write and then returns.
class UnprivilegedScope
{
public:
    UnprivilegedScope()
        : m_wasRoot(geteuid() == 0)
    {
        if (m_wasRoot && seteuid(nobodyUid) != 0)
            ADD_FAILURE() << "seteuid failed";
    }
    ~UnprivilegedScope()
    {
        // seteuid changes only the effective user and leaves the saved one at root, which is what
        // permits the way back. The flag is needed because geteuid() no longer reports root inside
        // the scope.
        if (m_wasRoot && seteuid(0) != 0)
            ADD_FAILURE() << "seteuid back failed";
    }
    UnprivilegedScope(const UnprivilegedScope &) = delete;
    UnprivilegedScope &operator=(const UnprivilegedScope &) = delete;

private:
    static constexpr uid_t nobodyUid = 65534;
    bool m_wasRoot;
};

// Caps the size of files this process may write, so that a write fails part-way as on a full disk.
class FileSizeLimitScope
{
public:
    explicit FileSizeLimitScope(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored, the write call fails with an error instead, and the code under test can
        // react to it.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. An unprivileged process could not raise a lowered hard
        // limit again.
        const rlimit limit{bytes, m_previous.rlim_max};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ADD_FAILURE() << "setrlimit failed";
    }
    ~FileSizeLimitScope()
    {
        // The limit goes back before the handler, so the signal stays ignored for as long as the
        // lower limit is in force.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimitScope(const FileSizeLimitScope &) = delete;
    FileSizeLimitScope &operator=(const FileSizeLimitScope &) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

class FileUtilTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    static void createFile(const QString &filePath, const QByteArray &contents)
    {
        QFile file(filePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(contents), contents.size());
    }

    static QByteArray contentsOf(const QString &filePath)
    {
        QFile file(filePath);
        // The marker keeps a file that cannot be opened from passing for an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    static QString quoted(const QString &filePath) { return QLatin1Char('"') + filePath + QLatin1Char('"'); }

    QTemporaryDir m_dir;
    LogCapture m_log;
};

class FileUtilReadSizeTest : public FileUtilTest, public testing::WithParamInterface<int>
{
};

TEST_P(FileUtilReadSizeTest, ReadsTheWholeFileAcrossChunks)
{
    QByteArray bytes(GetParam(), Qt::Uninitialized);
    // i * 7 alone repeats every 256 bytes, which would make all blocks of 16384 bytes alike.
    // Adding i / 251 shifts the pattern as it goes, so a block that is lost, doubled or swapped
    // changes the contents.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 251);
    createFile(path("data"), bytes);
    QByteArray contents("old");
    EXPECT_TRUE(FileUtil::readAll(path("data"), &contents));
    EXPECT_EQ(contents, bytes);
    EXPECT_EQ(m_log.count(), 0);
}

// 16383, 16384 and 16385 lie around the 16 KiB border, and 0 checks that reading an empty file
// succeeds and clears the old buffer.
INSTANTIATE_TEST_SUITE_P(Sizes, FileUtilReadSizeTest, testing::Values(0, 1, 16383, 16384, 16385, 100000),
                         [](const testing::TestParamInfo<int> &info) { return "Bytes" + std::to_string(info.param); });

TEST_F(FileUtilTest, ReadOfMissingFileFailsAndKeepsOutput)
{
    QByteArray contents("old");
    EXPECT_FALSE(FileUtil::readAll(path("missing"), &contents));
    EXPECT_EQ(contents, "old");
    EXPECT_EQ(m_log.texts(QtCriticalMsg), QStringList{"File does not exist: " + quoted(path("missing")) + " ."});
}

TEST_F(FileUtilTest, ReadOfDirectoryCannotOpen)
{
    // A directory passes the check for existence and fails only on opening, hence the other
    // message than for a missing file.
    QByteArray contents("old");
    EXPECT_FALSE(FileUtil::readAll(m_dir.path(), &contents));
    EXPECT_EQ(contents, "old");
    EXPECT_EQ(m_log.texts(QtCriticalMsg), QStringList{"Cannot open file: " + quoted(m_dir.path()) + " ."});
}

// The process's own memory file opens but refuses reads at address 0, which is a real read error.
TEST_F(FileUtilTest, ReadErrorDropsWhatWasRead)
{
    QByteArray contents("old");
    EXPECT_FALSE(FileUtil::readAll(QStringLiteral("/proc/self/mem"), &contents));
    EXPECT_EQ(contents, "old");
    EXPECT_EQ(m_log.texts(QtCriticalMsg), QStringList{"file.read(..) failed;"});
}

class FileUtilWriteTest : public FileUtilTest, public testing::WithParamInterface<QByteArray>
{
};

TEST_P(FileUtilWriteTest, WritesNewAndReplacesOldWithoutLeftovers)
{
    EXPECT_TRUE(FileUtil::writeAll(path("new"), GetParam()));
    EXPECT_EQ(contentsOf(path("new")), GetParam());

    // Longer than the two short contents and shorter than the 3000000 bytes, so the file both
    // shrinks and grows; a tail of old bytes would show.
    createFile(path("old"), QByteArray(50000, 'o'));
    EXPECT_TRUE(FileUtil::writeAll(path("old"), GetParam()));
    EXPECT_EQ(contentsOf(path("old")), GetParam());

    // Hidden entries are listed too, so a temporary file with a leading dot would not go
    // unnoticed.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"new", "old"}));
    EXPECT_EQ(m_log.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Contents, FileUtilWriteTest,
                         testing::Values(QByteArray(), QByteArray("x"), QByteArray(3000000, '\x5a')),
                         [](const testing::TestParamInfo<QByteArray> &info) {
                             return "Bytes" + std::to_string(info.param.size());
                         });

TEST_F(FileUtilTest, ReplacedFileKeepsItsPermissions)
{
    createFile(path("key"), "old key");
    // Narrower than what a new file gets under a common umask, so a replacement that did not take
    // over the old bits would show.
    ASSERT_TRUE(QFile::setPermissions(path("key"), QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_TRUE(FileUtil::writeAll(path("key"), "new key"));
    // The "User" bits describe the caller, not the file; only owner, group and other count here.
    const QFileDevice::Permissions fileBits = QFile::permissions(path("key"))
                                              & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(fileBits, QFile::ReadOwner | QFile::WriteOwner);
}

// The old file must survive a write that fails half-way: it is only replaced once the new bytes are
// all on disk.
TEST_F(FileUtilTest, WriteFailingPartWayKeepsTheOldFileAndLeavesNoTemporary)
{
    const QString filePath = path("attachment");
    createFile(filePath, "old contents");
    {
        // The old file is created before the limit applies. 4096 bytes are far fewer than the
        // 100000 to be written, so the write cannot complete.
        const FileSizeLimitScope limit(4096);
        EXPECT_FALSE(FileUtil::writeAll(filePath, QByteArray(100000, 'n')));
    }
    EXPECT_EQ(contentsOf(filePath), "old contents");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"attachment"});
    EXPECT_EQ(m_log.texts(QtCriticalMsg), QStringList{"Cannot write file: " + quoted(filePath) + " ."});
}

// The write must fail without creating the missing parent directories.
TEST_F(FileUtilTest, WriteIntoMissingDirectoryFails)
{
    const QString filePath = path("no/such/dir/file");
    EXPECT_FALSE(FileUtil::writeAll(filePath, "bytes"));
    EXPECT_FALSE(QFile::exists(filePath));
    EXPECT_EQ(m_log.texts(QtCriticalMsg), QStringList{"Cannot write file: " + quoted(filePath) + " ."});
}

TEST_F(FileUtilTest, WriteIntoReadOnlyDirectoryKeepsTheOldFile)
{
    // Another user needs execute permission on every directory of the path just to reach the file.
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("locked"));
    const QString filePath = path("locked/attachment");
    createFile(filePath, "old contents");
    // The file itself is writable for others, so only the missing write permission of its
    // directory stands in the way of replacing it.
    ASSERT_TRUE(QFile::setPermissions(filePath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther
                                                    | QFile::WriteOther));
    ASSERT_TRUE(QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                          | QFile::ExeOther));
    {
        const UnprivilegedScope unprivileged;
        EXPECT_FALSE(FileUtil::writeAll(filePath, "new contents"));
    }
    EXPECT_EQ(contentsOf(filePath), "old contents");
    EXPECT_EQ(QDir(path("locked")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"attachment"});
    EXPECT_EQ(m_log.texts(QtCriticalMsg), QStringList{"Cannot remove file: " + quoted(filePath) + " ."});
    // Without write permission on this directory, an ordinary user could not delete the file in it
    // when the temporary directory is cleaned up.
    QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(FileUtilTest, WriteOverReadOnlyFileKeepsIt)
{
    // The reverse of the test above: others may write to the directory, which would be enough to
    // rename a new file over the old one. The refusal must therefore come from the file's own
    // read-only bits.
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::WriteOther
                                                        | QFile::ExeOther));
    const QString filePath = path("readonly");
    createFile(filePath, "old contents");
    ASSERT_TRUE(QFile::setPermissions(filePath, QFile::ReadOwner | QFile::ReadOther));
    {
        const UnprivilegedScope unprivileged;
        EXPECT_FALSE(FileUtil::writeAll(filePath, "new contents"));
    }
    EXPECT_EQ(contentsOf(filePath), "old contents");
    EXPECT_EQ(m_log.texts(QtCriticalMsg), QStringList{"Cannot remove file: " + quoted(filePath) + " ."});
}

} // namespace
