/*
 * Covers uploads in chunks and reads in ranges against real files under a temporary root. An
 * upload goes on only at the file's current size, may not pass the declared size, and on reaching
 * it hands the file to the checksum verification. Between chunks the file stays open in a pool, so
 * several tests mix appends with reads, completion and idle time to show that the pooled file
 * never gets in the way. The pool's debug line, with the number of files left, is how the tests
 * see a file leave it. Time is moved by HandClock and GreenTimerContext's onTick instead of by
 * waiting.
 */
#include "StoreFixture.h"
#include "HandClock.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "LogCapture.h"
#include "green_timer/GreenTimerContext.h"
#include "TestFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

namespace {

using Error = AppendAttachmentChunkError;

QByteArray bytesOf(int size, char fill)
{
    return QByteArray(size, fill);
}

class ChunkTest : public StoreFixture
{
};

// One upload: the chunks in order with the result each must give, and the state it must end in.
struct AppendRow
{
    const char *name;
    qint64 declaredSize;
    // A size of 0 ends the row early; the expected results after it are not looked at.
    int chunkSizes[4];
    // Raw values of the result: 0 is Ok, and 4 is what a chunk running past the declared size must
    // give.
    qint8 expected[4];
    qint64 expectedFileSize;
};

class AppendTableTest : public StoreFixture, public testing::WithParamInterface<AppendRow>
{
};

TEST_P(AppendTableTest, ResultsAndFileFollowTheChunks)
{
    const AppendRow &row = GetParam();
    addAttachment(7, row.declaredSize, QByteArray());
    qint64 offset = 0;
    for (int i = 0; i < 4 && row.chunkSizes[i] > 0; ++i) {
        const QByteArray chunk = bytesOf(row.chunkSizes[i], char('a' + i));
        const Error result = store().appendChunk(7, offset, chunk, row.declaredSize);
        EXPECT_EQ(result.value(), row.expected[i]) << row.name << " chunk " << i;
        // Only an accepted chunk moves the offset. For sizes 4, 4, 3 with 10 declared, the offsets
        // are 0, 4 and 8; 8 + 3 passes 10, so the third chunk is refused whole and the file stays
        // at 8 bytes.
        if (result == Error::Ok)
            offset += chunk.size();
    }
    // QFileInfo gives size 0 for a missing file too, so the row whose first chunk is refused holds
    // whether or not an empty file was made.
    EXPECT_EQ(QFileInfo(store().filePathName(7)).size(), row.expectedFileSize) << row.name;
}

INSTANTIATE_TEST_SUITE_P(
    Uploads, AppendTableTest,
    testing::Values(AppendRow{"three chunks to the size", 10, {4, 4, 2, 0}, {0, 0, 0, 0}, 10},
                    AppendRow{"first chunk too long", 10, {11, 0, 0, 0}, {4, 0, 0, 0}, 0},
                    AppendRow{"last chunk one too long", 10, {4, 4, 3, 0}, {0, 0, 4, 0}, 8},
                    AppendRow{"one chunk of the whole file", 5, {5, 0, 0, 0}, {0, 0, 0, 0}, 5}),
    [](const testing::TestParamInfo<AppendRow> &info) { return std::to_string(info.index); });

TEST_F(ChunkTest, CompletedUploadIsVerifiedAndLeavesThePool)
{
    const QByteArray content = QByteArrayLiteral("0123456789");
    addAttachment(7, 10, sha1(content));
    LogCapture log;
    EXPECT_EQ(store().appendChunk(7, 0, content.left(4), 10), Error::Ok);
    EXPECT_EQ(store().appendChunk(7, 4, content.mid(4, 4), 10), Error::Ok);
    // Eight of the ten bytes are there, so the upload is still running; the last two bytes change
    // the state within the same call.
    EXPECT_EQ(attachment(7).attachmentState(), AttachmentState::UploadFromClientToServerInProgress);
    EXPECT_EQ(store().appendChunk(7, 8, content.mid(8), 10), Error::Ok);
    EXPECT_EQ(attachment(7).attachmentState(), AttachmentState::ChecksumVerificationOnServerSideInProgress);
    // The file has to leave the pool on completion, not after the idle time: no clock was moved
    // here.
    EXPECT_TRUE(log.contains(QtDebugMsg, QStringLiteral("AttachmentFile-s count: 0")));
    ASSERT_TRUE(waitForState(7, AttachmentState::ReadyForDownloadFromServerToClient));
    EXPECT_EQ(readFile(store().filePathName(7)), content);
}

TEST_F(ChunkTest, WrongOffsetChangesNothing)
{
    ASSERT_TRUE(store().writeFile(7, bytesOf(100, 'x')));
    addAttachment(7, 200, QByteArray());
    // The file holds 100 bytes, so 0 would overwrite and 101 would leave a gap. Both are refused,
    // and only 100 is accepted.
    EXPECT_EQ(store().appendChunk(7, 0, bytesOf(10, 'y'), 200), Error::WrongChunkOffsetError);
    EXPECT_EQ(store().appendChunk(7, 101, bytesOf(10, 'y'), 200), Error::WrongChunkOffsetError);
    EXPECT_EQ(readFile(store().filePathName(7)), bytesOf(100, 'x'));
    // The upload resumes at the file's size.
    EXPECT_EQ(store().appendChunk(7, 100, bytesOf(10, 'y'), 200), Error::Ok);
    EXPECT_EQ(QFileInfo(store().filePathName(7)).size(), 110);
}

TEST_F(ChunkTest, UnwritableRootGivesFileWriteError)
{
    // A file where the attachments directory should be.
    QFile blocker(root());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    addAttachment(7, 10, QByteArray());
    // Both ways of writing must report the failure, the chunk by its error value and the whole
    // file by false.
    EXPECT_EQ(store().appendChunk(7, 0, bytesOf(4, 'a'), 10), Error::FileWriteError);
    EXPECT_FALSE(store().writeFile(7, bytesOf(4, 'a')));
}

// A read must not leave the file open in a way that stops the append that follows it.
TEST_F(ChunkTest, AppendAfterAReadOfTheSameFileSucceeds)
{
    ASSERT_TRUE(store().writeFile(7, bytesOf(4, 'a')));
    addAttachment(7, 10, QByteArray());
    QByteArray read;
    ASSERT_TRUE(store().readChunk(7, 0, 4, &read));
    EXPECT_EQ(store().appendChunk(7, 4, bytesOf(4, 'b'), 10), Error::Ok);
    EXPECT_EQ(readFile(store().filePathName(7)), QByteArrayLiteral("aaaabbbb"));
}

// The appended file is still open for the next chunk when it is read, so each append has to flush
// before it returns. The second read starts at 2 in a file of 8 bytes and gets the 6 that are
// left, though it asks for 10.
TEST_F(ChunkTest, ReadBetweenTwoAppendsSeesTheFlushedBytes)
{
    addAttachment(7, 10, QByteArray());
    ASSERT_EQ(store().appendChunk(7, 0, bytesOf(4, 'a'), 10), Error::Ok);
    QByteArray read;
    ASSERT_TRUE(store().readChunk(7, 0, 10, &read));
    EXPECT_EQ(read, bytesOf(4, 'a'));
    ASSERT_EQ(store().appendChunk(7, 4, bytesOf(4, 'b'), 10), Error::Ok);
    ASSERT_TRUE(store().readChunk(7, 2, 10, &read));
    EXPECT_EQ(read, QByteArrayLiteral("aabbbb"));
}

TEST_F(ChunkTest, ReadPoolsNothing)
{
    // The hand clock starts at the real time and is then moved by the test alone. It is set for
    // the whole process, so the end of the test puts the system clock back.
    HandClock::now = QDateTime::currentMSecsSinceEpoch();
    GreenTimerContext::setClock(&HandClock::read);
    ASSERT_TRUE(store().writeFile(7, bytesOf(4, 'a')));
    // Opened after writeFile, so that only lines caused by the read and the tick are counted.
    LogCapture log;
    QByteArray read;
    ASSERT_TRUE(store().readChunk(7, 0, 4, &read));
    // 6000 ms is past the idle limit: IdleFileIsClosedAndReopenedByTheNextChunk shows a pooled
    // file closing by then.
    HandClock::now += 6000;
    GreenTimerContext::instance()->onTick();
    // A pooled file would leave the pool now and say how many are left.
    EXPECT_EQ(log.count(QtDebugMsg), 0);
    GreenTimerContext::setClock(nullptr);
}

TEST_F(ChunkTest, ThreeMebibyteUploadAgreesWithSha1sum)
{
    const qint64 size = 3 * 1024 * 1024;
    QByteArray content(size, Qt::Uninitialized);
    // The fixed seed gives the same content on each run, so a failure can be repeated. The 786432
    // numbers of 4 bytes fill the 3 MiB exactly.
    QRandomGenerator generator(36);
    generator.fillRange(reinterpret_cast<quint32 *>(content.data()), size / 4);
    addAttachment(7, size, sha1(content));
    // The odd size keeps the chunk borders off round block borders. 3145728 bytes make 11 chunks
    // of 262147 and a last one of 262111, which mid() cuts short by itself.
    const int chunkSize = 256 * 1024 + 3;
    for (qint64 offset = 0; offset < size; offset += chunkSize)
        ASSERT_EQ(store().appendChunk(7, offset, content.mid(offset, chunkSize), size), Error::Ok);
    ASSERT_TRUE(waitForState(7, AttachmentState::ReadyForDownloadFromServerToClient));

    QProcess sha1sum;
    // An outside program does the hashing, so an error shared by the store and the test's own
    // sha1() would still show. Its output starts with the 40 hexadecimal digits, followed by the
    // file name.
    sha1sum.start(QStringLiteral("sha1sum"), {store().filePathName(7)});
    ASSERT_TRUE(sha1sum.waitForFinished(30000));
    EXPECT_EQ(sha1sum.readAllStandardOutput().left(40), sha1(content).toHex());
}

struct ReadRow
{
    const char *name;
    qint64 offset;
    qint32 length;
    bool expectedResult;
    // Looked at only in rows whose read must succeed.
    int expectedSize;
};

class ReadTableTest : public StoreFixture, public testing::WithParamInterface<ReadRow>
{
};

TEST_P(ReadTableTest, ReadIsBoundedByTheFile)
{
    const ReadRow &row = GetParam();
    QByteArray content;
    // Each byte equals its position, so a read that starts at the wrong offset gives visibly wrong
    // bytes.
    for (int i = 0; i < 100; ++i)
        content.append(char(i));
    ASSERT_TRUE(store().writeFile(3, content));
    // Old content in the buffer shows that a successful read replaces it: past the end the result
    // must be empty, not these five bytes.
    QByteArray read = QByteArrayLiteral("stale");
    EXPECT_EQ(store().readChunk(3, row.offset, row.length, &read), row.expectedResult) << row.name;
    if (row.expectedResult) {
        ASSERT_EQ(read.size(), row.expectedSize) << row.name;
        EXPECT_EQ(read, content.mid(row.offset, row.expectedSize)) << row.name;
    }
}

// The length is an upper bound, not a demand: offset 95 with length 100 gives the 5 bytes left,
// and offset 200 succeeds with none. Only negative values are errors.
INSTANTIATE_TEST_SUITE_P(Reads, ReadTableTest,
                         testing::Values(ReadRow{"tail", 95, 100, true, 5}, ReadRow{"past the end", 200, 100, true, 0},
                                         ReadRow{"middle", 10, 20, true, 20},
                                         ReadRow{"huge length", 0, 0x7fffffff, true, 100},
                                         ReadRow{"negative length", 0, -1, false, 0},
                                         ReadRow{"negative offset", -1, 10, false, 0}),
                         [](const testing::TestParamInfo<ReadRow> &info) { return std::to_string(info.index); });

// Unlike a read past the end, which succeeds with no bytes, a missing file is a failure.
TEST_F(ChunkTest, ReadOfAMissingFileFails)
{
    QByteArray read;
    EXPECT_FALSE(store().readChunk(3, 0, 10, &read));
}

TEST_F(ChunkTest, IdleFileIsClosedAndReopenedByTheNextChunk)
{
    HandClock::now = QDateTime::currentMSecsSinceEpoch();
    GreenTimerContext::setClock(&HandClock::read);
    addAttachment(7, 10, QByteArray());
    LogCapture log;
    EXPECT_EQ(store().appendChunk(7, 0, bytesOf(4, 'a'), 10), Error::Ok);
    HandClock::now += 4000;
    GreenTimerContext::instance()->onTick();
    // After 4000 ms the file must still be pooled and after 6000 ms gone, so the limit may lie
    // anywhere between the two.
    EXPECT_EQ(log.count(QtDebugMsg), 0);
    HandClock::now += 2000;
    GreenTimerContext::instance()->onTick();
    EXPECT_EQ(log.texts(QtDebugMsg), QStringList{QStringLiteral("AttachmentFile-s count: 0")});
    // Lets the closed file's deferred deletion happen before the next chunk needs the path again.
    processDeferredDeletes();
    // Closed: the next chunk opens the file again and goes on at its size.
    EXPECT_EQ(store().appendChunk(7, 4, bytesOf(4, 'b'), 10), Error::Ok);
    EXPECT_EQ(readFile(store().filePathName(7)), QByteArrayLiteral("aaaabbbb"));
    GreenTimerContext::setClock(nullptr);
}

TEST_F(ChunkTest, FilesAndDirectoriesArePrivate)
{
    // Three ways of creating files are used, since each could set the permissions on its own: a
    // whole file, a thumbnail and a chunk.
    ASSERT_TRUE(store().writeFile(1, QByteArrayLiteral("x")));
    ASSERT_TRUE(store().writeThumbnail(2, QByteArrayLiteral("png")));
    addAttachment(3, 10, QByteArray());
    ASSERT_EQ(store().appendChunk(3, 0, bytesOf(2, 'a'), 10), Error::Ok);
    const QFileDevice::Permissions dirPermissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFileDevice::Permissions filePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Qt also reports the rights of the current user, which depend on who runs the test. With
    // those masked out, the comparison still fails on any right given to the group or to others.
    const auto ownerAndOthers = [](QFileDevice::Permissions permissions) {
        return permissions & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    for (const QString &entry : entriesUnderRoot()) {
        const QFileInfo info(root() + QLatin1Char('/') + entry);
        EXPECT_EQ(ownerAndOthers(info.permissions()), info.isDir() ? dirPermissions : filePermissions)
            << entry.toStdString();
    }
    // The entries are those below the root, so the root itself needs its own check.
    EXPECT_EQ(ownerAndOthers(QFileInfo(root()).permissions()), dirPermissions);
}

} // namespace
