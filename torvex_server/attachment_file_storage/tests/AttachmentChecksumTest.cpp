/*
 * Checks how a finished upload is compared with the SHA-1 digest stored for it and which state the
 * attachment ends in. The table tests run the whole path through the store, once by a completing
 * chunk and once by reopening the engine on an unfinished check. The ChecksumTest cases drive one
 * AttachmentChecksumCalculator by hand to reach a missing file, a deleted row, a foreign caller
 * and the progress events. Hashing ends on a later turn of the event loop, so the tests wait for a
 * state or for the calculator's release before they look at the outcome.
 */
#include "StoreFixture.h"
#include "WaitUntil.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "LogCapture.h"
#include "SqliteCli.h"
#include "impl/AttachmentChecksumCalculator.h"

#include <QFile>
#include <QPointer>

namespace {

using attachment_file_storage_impl::AttachmentChecksumCalculator;

const QByteArray kContent = QByteArrayLiteral("the uploaded file's bytes");

QByteArray oneByteOff(QByteArray digest)
{
    // Index 19 is the last of a SHA-1 digest's 20 bytes, and flipping its lowest bit always
    // changes it. A comparison that stopped one byte early would miss this.
    digest[19] = char(digest[19] ^ 1);
    return digest;
}

// What the uploader stored as the checksum, and the state the verification must end in.
struct ChecksumRow
{
    const char *name;
    int kind; // 0 the digest, 1 one byte off, 2 as hexadecimal text, 3 empty
    bool matches;
};

class ChecksumTableTest : public StoreFixture, public testing::WithParamInterface<ChecksumRow>
{
protected:
    QByteArray storedChecksum(int kind) const
    {
        const QByteArray digest = sha1(kContent);
        switch (kind) {
        case 0: return digest;
        case 1: return oneByteOff(digest);
        // The same digest written as 40 characters: the stored checksum must be the 20 raw bytes,
        // so this counts as a mismatch.
        case 2: return digest.toHex();
        default: return QByteArray();
        }
    }
};

TEST_P(ChecksumTableTest, StateFollowsTheComparison)
{
    const ChecksumRow &row = GetParam();
    addAttachment(7, kContent.size(), storedChecksum(row.kind));
    LogCapture log;
    // One chunk as long as the declared size completes the upload, and that starts the
    // verification without a further call.
    ASSERT_EQ(store().appendChunk(7, 0, kContent, kContent.size()), AppendAttachmentChunkError::Ok);
    const AttachmentState expected = row.matches ? AttachmentState::ReadyForDownloadFromServerToClient
                                                 : AttachmentState::ChecksumVerificationOnServerSideMismatch;
    ASSERT_TRUE(waitForState(7, expected)) << row.name;
    const QString mismatchLine = QStringLiteral("\"ChecksumVerificationOnServerSideMismatch\" : \"file7.bin\" : \"%1\"")
                                     .arg(store().filePathName(7));
    // Both directions are checked: the line must be there on a mismatch and absent on a match. The
    // count below also rules out any further critical line.
    EXPECT_EQ(log.contains(QtCriticalMsg, mismatchLine), !row.matches) << row.name;
    EXPECT_EQ(log.count(QtCriticalMsg), row.matches ? 0 : 1) << row.name;
    // The file stays whatever the outcome.
    EXPECT_TRUE(QFile::exists(store().filePathName(7)));
}

// A process stopped while it checked a finished upload: the next start checks it again, by the same rules.
TEST_P(ChecksumTableTest, ACheckLeftUnfinishedRunsAgainAtTheNextStart)
{
    const ChecksumRow &row = GetParam();
    addAttachment(7, kContent.size(), storedChecksum(row.kind));
    ASSERT_TRUE(store().writeFile(7, kContent));
    closeEngine();
    // Written straight into the database while the engine is closed, so the reopened engine meets
    // the state as a stopped process would have left it.
    SqliteCli(databasePath()).run(QStringLiteral("UPDATE ATTACHMENT SET ATTACHMENT_STATE = 12 WHERE ATTACHMENT_ID = 7"));

    openEngine();
    const AttachmentState expected = row.matches ? AttachmentState::ReadyForDownloadFromServerToClient
                                                 : AttachmentState::ChecksumVerificationOnServerSideMismatch;
    ASSERT_TRUE(waitForState(7, expected)) << row.name;
}

// Tests are named by index because the row names contain spaces, which a test name may not.
INSTANTIATE_TEST_SUITE_P(Checksums, ChecksumTableTest,
                         testing::Values(ChecksumRow{"digest", 0, true}, ChecksumRow{"one byte off", 1, false},
                                         ChecksumRow{"hex text", 2, false}, ChecksumRow{"empty", 3, false}),
                         [](const testing::TestParamInfo<ChecksumRow> &info) { return std::to_string(info.index); });

class ChecksumTest : public StoreFixture
{
protected:
    // Runs one calculator by hand and waits until it has released itself.
    void runCalculator(qint64 attachmentId)
    {
        // The QPointer turns null when the calculator is destroyed. That destruction is deferred,
        // so the wait has to run the deferred deletes itself on each round.
        QPointer<AttachmentChecksumCalculator> calculator = new AttachmentChecksumCalculator(attachmentId, m_owner);
        calculator->start();
        ASSERT_TRUE(waitUntil([&] {
            processDeferredDeletes();
            return calculator.isNull();
        }, 20000));
    }
};

// The row exists but no file was written for it. An unreadable file is not a mismatch: the state
// must stay as it was set, and the single critical line carries the error's name, in the quotes
// that QDebug puts around a QString.
TEST_F(ChecksumTest, MissingFileLogsTheErrorNameAndKeepsTheState)
{
    addAttachment(7, 10, sha1(kContent));
    engine().attachmentEngine()->setAttachmentState(7, AttachmentState::ChecksumVerificationOnServerSideInProgress);
    LogCapture log;
    runCalculator(7);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("\"NoSuchFileError\"")});
    EXPECT_EQ(attachment(7).attachmentState(), AttachmentState::ChecksumVerificationOnServerSideInProgress);
}

TEST_F(ChecksumTest, AttachmentDeletedWhileHashingChangesNothing)
{
    ASSERT_TRUE(store().writeFile(7, kContent));
    addAttachment(7, kContent.size(), sha1(kContent));
    QPointer<AttachmentChecksumCalculator> calculator = new AttachmentChecksumCalculator(7, m_owner);
    calculator->start();
    // The row goes after hashing has started and before the test waits for its result, so the
    // outcome arrives for an attachment that no longer exists. It must be logged and must not
    // bring a row back.
    engine().attachmentEngine()->deleteAttachment(7);
    LogCapture log;
    ASSERT_TRUE(waitUntil([&] {
        processDeferredDeletes();
        return calculator.isNull();
    }, 20000));
    EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("Attachment not found by attachmentId= 7")));
    EXPECT_TRUE(attachment(7).isNull());
}

TEST_F(ChecksumTest, FinishedFromAnotherSenderIsRefused)
{
    addAttachment(7, 10, sha1(kContent));
    auto *calculator = new AttachmentChecksumCalculator(7, m_owner);
    LogCapture log;
    // A direct call, not a signal, so there is no FileHashCalculator behind it whose result could
    // be taken.
    calculator->onFileHashCalculatorFinished();
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("FileHashCalculator expected")});
    processDeferredDeletes();
}

TEST_F(ChecksumTest, HashingProgressGoesToTheAttachmentsRoom)
{
    addAttachment(7, kContent.size(), sha1(kContent), 200);
    ASSERT_TRUE(store().writeFile(7, kContent));
    auto *calculator = new AttachmentChecksumCalculator(7, m_owner);
    // Progress is reported by hand, 12 of the content's 25 bytes; the last two values of the
    // expected message are the attachment id 7 and those 12 bytes.
    calculator->onFileHashCalculatorProgress(12, kContent.size());
    const SentMessage expected{20, 41, 7, 12};
    EXPECT_EQ(m_owner->m_sent, QList<SentMessage>{expected});
    // This calculator was never started and so never finishes; the test deletes it itself.
    delete calculator;
}

} // namespace
