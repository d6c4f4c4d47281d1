/*
 * Checks which upload reports become messages to a room and which are held back or refused. Some
 * tests go through the store's appendChunk, others call the sender directly; in both cases
 * FakeOwner records what was sent, and the expected lists are compared with m_sent. Time comes
 * from HandClock, so the thinning is tested without waiting.
 */
#include "StoreFixture.h"
#include "HandClock.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "LogCapture.h"
#include "SqliteCli.h"
#include "impl/AttachmentUploadProgressEventSender.h"

namespace {

using attachment_file_storage_impl::AttachmentUploadProgressEventSender;

class ProgressTest : public StoreFixture
{
protected:
    // The clock is set by a static call and not per sender, so the destructor passes null to keep
    // the hand-moved clock from staying installed after the test. HandClock::now itself is static
    // and keeps its value from test to test, so tests that depend on time set it first.
    ProgressTest() { AttachmentUploadProgressEventSender::setClock(&HandClock::read); }
    ~ProgressTest() override { AttachmentUploadProgressEventSender::setClock(nullptr); }

    AttachmentUploadProgressEventSender *sender() { return AttachmentUploadProgressEventSender::instance(m_owner); }
};

// Chunk i arrives at i * 100 ms and brings the total to (i + 1) * 10 bytes. Index 7 is thus 700 ms
// and 80 bytes, index 14 is 1400 ms and 150 bytes. A gap of 600 ms is still withheld, one of 700
// ms sends.
TEST_F(ProgressTest, ChunksEveryHundredMillisecondsAreThinnedOut)
{
    const int chunk = 10;
    const int chunks = 16;
    addAttachment(7, chunk * chunks, QByteArray());
    HandClock::now = 1'000'000;
    for (int i = 0; i < chunks; ++i) {
        ASSERT_EQ(store().appendChunk(7, i * chunk, QByteArray(chunk, 'z'), chunk * chunks),
                  AppendAttachmentChunkError::Ok);
        // Moved after the append, so the first chunk is at 0 and the last at 1500 ms.
        HandClock::now += 100;
    }
    // At 0, 700 and 1400 ms, and the last chunk (1500 ms) always.
    const QList<SentMessage> expected{{10, 41, 7, 10}, {10, 41, 7, 80}, {10, 41, 7, 150}, {10, 41, 7, 160}};
    EXPECT_EQ(m_owner->m_sent, expected);
}

TEST_F(ProgressTest, OneChunkOfTheWholeFileGivesOneEvent)
{
    // Message 200 lies in room 20, so the event must go there and not to the default room 10.
    addAttachment(7, 5, QByteArray(), 200);
    ASSERT_EQ(store().appendChunk(7, 0, QByteArrayLiteral("12345"), 5), AppendAttachmentChunkError::Ok);
    // value(0) gives a default SentMessage when the list is empty, so a missing event fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(m_owner->m_sent.value(0), (SentMessage{20, 41, 7, 5}));
    // Hashing progress may follow; the upload itself sent one.
    EXPECT_GE(m_owner->m_sent.size(), 1);
}

TEST_F(ProgressTest, StaleEntriesOfOtherUploadsArePruned)
{
    // Direct reports store no bytes, but the rows must exist: a report for an unknown id is
    // refused.
    addAttachment(7, 100, QByteArray());
    addAttachment(8, 100, QByteArray());
    HandClock::now = 5000;
    sender()->onAttachmentChunkAppended(7, 10);
    // Upload 7 stops; a report of upload 8 long after removes its entry, so its next report sends.
    HandClock::now = 9000;
    sender()->onAttachmentChunkAppended(8, 10);
    sender()->onAttachmentChunkAppended(7, 20);
    const QList<SentMessage> expected{{10, 41, 7, 10}, {10, 41, 8, 10}, {10, 41, 7, 20}};
    EXPECT_EQ(m_owner->m_sent, expected);
}

// A report that must give one Critical line and no event.
struct RefusedRow
{
    const char *name;
    qint64 attachmentId;
    qint64 bytes;
    const char *line;
};

class RefusedProgressTest : public ProgressTest, public testing::WithParamInterface<RefusedRow>
{
};

TEST_P(RefusedProgressTest, LogsAndSendsNothing)
{
    const RefusedRow &row = GetParam();
    addAttachment(7, 100, QByteArray());
    LogCapture log;
    // Only attachment 7 exists, so id 5 takes the missing case; 101 bytes is one more than its
    // size of 100.
    sender()->onAttachmentChunkAppended(row.attachmentId, row.bytes);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QString::fromLatin1(row.line)}) << row.name;
    EXPECT_TRUE(m_owner->m_sent.isEmpty()) << row.name;
}

// The index serves as the test name, because the rows' names contain spaces, which gtest does not
// accept there.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedProgressTest,
    testing::Values(RefusedRow{"missing attachment", 5, 10, "Attachment not found by attachmentId= 5"},
                    RefusedRow{"beyond the size", 7, 101, "attachment.fileSize() < numberOfUploadedBytes"}),
    [](const testing::TestParamInfo<RefusedRow> &info) { return std::to_string(info.index); });

// The attachment's row changed behind the engine's back, which only another program can do: the foreign keys
// hold inside the server.
struct StoredRowChange
{
    const char *name;
    const char *sql;
    QList<SentMessage> sent;
    QStringList criticalLines;
};

class StoredRowProgressTest : public ProgressTest, public testing::WithParamInterface<StoredRowChange>
{
};

TEST_P(StoredRowProgressTest, RoomComesFromTheTextMessage)
{
    const StoredRowChange &row = GetParam();
    addAttachment(7, 100, QByteArray());
    // Closing first commits the rows the SQL is to change. Reopening then builds a new cache over
    // the changed file and a new owner, whose m_sent starts empty.
    closeEngine();
    SqliteCli(databasePath()).run(QString::fromLatin1(row.sql));
    openEngine();
    LogCapture log;
    sender()->onAttachmentChunkAppended(7, 10);
    EXPECT_EQ(m_owner->m_sent, row.sent) << row.name;
    EXPECT_EQ(log.texts(QtCriticalMsg), row.criticalLines) << row.name;
}

// In the first row the attachment says room 20, but its message 100 is in room 10, and that is
// where the event goes. In the second there is no message to take a room from, so an error line
// replaces the event.
INSTANTIATE_TEST_SUITE_P(
    Rows, StoredRowProgressTest,
    testing::Values(StoredRowChange{"attachment row names another room",
                                    "UPDATE ATTACHMENT SET ROOM_ID = 20 WHERE ATTACHMENT_ID = 7",
                                    {{10, 41, 7, 10}},
                                    {}},
                    StoredRowChange{"text message gone",
                                    "DELETE FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = 100",
                                    {},
                                    {QStringLiteral("TextMessage not found by textMessageId= 100")}}),
    [](const testing::TestParamInfo<StoredRowChange> &info) { return std::to_string(info.index); });

TEST_F(ProgressTest, SenderIsOnePerOwner)
{
    AttachmentUploadProgressEventSender *first = sender();
    EXPECT_EQ(sender(), first);
    // As a child of the owner, the sender is destroyed with it, so a reopened engine starts with a
    // new one.
    EXPECT_EQ(first->parent(), m_owner);
    EXPECT_EQ(first->objectName(),
              QStringLiteral("attachment_file_storage_impl::AttachmentUploadProgressEventSender::instance"));
}

} // namespace
