/*
 * Checks that files and thumbnails follow their attachment rows: they go when an engine operation
 * deletes the rows, and stay while the deletion is uncommitted or has failed. The tests write
 * files through the store, run one operation on the engine, then call finishTurn so that the
 * pending commit runs, and only after that expect the disk to have changed. The same table of
 * operations serves the plain, the logging and the failing case.
 */
#include "StoreFixture.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "LogCapture.h"
#include "RoomEngine.h"
#include "SqliteCli.h"
#include "StatementFault.h"
#include "StorageException.h"
#include "UserEngine.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "sets/UserToRoomRelationSet.h"
#include "prime/TimeRange.h"

#include <QFileInfo>

#include <functional>

namespace {

// Appended to the whole file path, so a thumbnail lies beside its file.
const QString kThumbnailSuffix = QStringLiteral("_thumb.png");

class CleanupTest : public StoreFixture
{
protected:
    // Attachments as (id, text message) rows through the engine, each with its file; thumbnails of the second list.
    void addFiles(const QList<std::pair<qint64, qint64>> &attachments, const QList<qint64> &thumbnailIds = {})
    {
        for (const auto &[attachmentId, textMessageId] : attachments) {
            // The size of 7 is the length of the "content" written below.
            addAttachment(attachmentId, 7, QByteArray(), textMessageId);
            // ASSERT macros return from the function on failure, so this helper must return void.
            ASSERT_FALSE(attachment(attachmentId).isNull()) << attachmentId;
            ASSERT_TRUE(store().writeFile(attachmentId, QByteArrayLiteral("content")));
        }
        for (qint64 attachmentId : thumbnailIds)
            ASSERT_TRUE(store().writeThumbnail(attachmentId, QByteArrayLiteral("png")));
    }
    bool hasFile(qint64 attachmentId) { return QFileInfo::exists(store().filePathName(attachmentId)); }
    bool hasThumbnail(qint64 attachmentId)
    {
        return QFileInfo::exists(store().filePathName(attachmentId) + kThumbnailSuffix);
    }
    // The store's own lines among the engine's.
    static QStringList deletionLines(const LogCapture &log)
    {
        QStringList lines;
        for (const QString &text : log.texts(QtDebugMsg)) {
            if (text.startsWith(QStringLiteral("Attachment file deleted")))
                lines.append(text);
        }
        return lines;
    }
};

// User 1 wrote messages 100 and 200, so all three attachments go although they lie in two rooms.
// The log lines are expected in ascending id order, and with the last file gone the root directory
// itself must be gone too.
TEST_F(CleanupTest, DeletedUserLeavesNothingUnderTheRoot)
{
    addFiles({{3, 100}, {5, 200}, {9, 100}}, {3, 9});
    LogCapture log;
    engine().userEngine()->deleteUser(1);
    ASSERT_TRUE(engine().userEngine()->findUserByUserId(1).isNull());
    finishTurn();
    EXPECT_EQ(deletionLines(log), (QStringList{QStringLiteral("Attachment file deleted for attachmentId: 3"),
                                               QStringLiteral("Attachment file deleted for attachmentId: 5"),
                                               QStringLiteral("Attachment file deleted for attachmentId: 9")}));
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
    EXPECT_FALSE(QFileInfo::exists(root()));
}

// The row exists but no file was written. The line is logged all the same, so it does not prove
// that a file was on disk.
TEST_F(CleanupTest, DeletedUserLogsAlsoForAFileThatWasNeverThere)
{
    addAttachment(4, 7, QByteArray());
    LogCapture log;
    engine().userEngine()->deleteUser(1);
    finishTurn();
    EXPECT_EQ(deletionLines(log), QStringList{QStringLiteral("Attachment file deleted for attachmentId: 4")});
}

// One engine operation over attachments 3 (message 100: user 1, room 10, created at 1), 4 (message 101: user 2,
// room 10, at 50) and 5 (message 200: user 1, room 20), each with a thumbnail; what it must leave on disk.
struct DeletionRow
{
    const char *name;
    std::function<void(Engine &)> operation;
    QList<qint64> remaining;
};

class DeletionTest : public CleanupTest, public testing::WithParamInterface<DeletionRow>
{
};

TEST_P(DeletionTest, RemovesTheNamedFilesAndKeepsTheOthers)
{
    const DeletionRow &row = GetParam();
    addFiles({{3, 100}, {4, 101}, {5, 200}}, {3, 4, 5});
    LogCapture log;
    row.operation(engine());
    // Until the COMMIT has returned, every file stays: a kill now leaves the rows with their files.
    for (qint64 attachmentId : {3, 4, 5})
        EXPECT_TRUE(hasFile(attachmentId) && hasThumbnail(attachmentId)) << row.name << ", before the commit";
    // Lets the commit run. From here on the row, the file and the thumbnail of each attachment
    // must agree: all kept or all gone.
    finishTurn();
    EXPECT_EQ(log.count(QtCriticalMsg), 0) << row.name << ": " << log.texts(QtCriticalMsg).join('\n').toStdString();
    for (qint64 attachmentId : {3, 4, 5}) {
        const bool kept = row.remaining.contains(attachmentId);
        EXPECT_EQ(attachment(attachmentId).isNull(), !kept) << row.name << ", row of " << attachmentId;
        EXPECT_EQ(hasFile(attachmentId), kept) << row.name << ", file of " << attachmentId;
        EXPECT_EQ(hasThumbnail(attachmentId), kept) << row.name << ", thumbnail of " << attachmentId;
    }
}

// Deleting user 1 logs two lines, for attachments 3 and 5; attachment 4 hangs on a message of user
// 2. The other operations log none, though they remove files as well. Before the commit even the
// user deletion has logged nothing.
TEST_P(DeletionTest, OnlyAUserDeletionLogsItsFiles)
{
    const DeletionRow &row = GetParam();
    addFiles({{3, 100}, {4, 101}, {5, 200}});
    LogCapture log;
    row.operation(engine());
    EXPECT_EQ(deletionLines(log).size(), 0) << row.name;
    finishTurn();
    // Read from the engine, so the table needs no column telling which operation deletes the user.
    const bool userDeleted = engine().userEngine()->findUserByUserId(1).isNull();
    EXPECT_EQ(deletionLines(log).size(), userDeleted ? 2 : 0) << row.name;
}

// As an embedded database's own tests do: the k-th statement of the operation fails, for k = 1, 2, ... until
// it runs through. Each failure leaves every row and every file; the success removes rows and files together.
TEST_P(DeletionTest, AFailureAtAnyStatementKeepsTheRowsAndTheirFiles)
{
    const DeletionRow &row = GetParam();
    addFiles({{3, 100}, {4, 101}, {5, 200}}, {3, 4, 5});
    // Commits the setup first, so that the row dump below, which reads the database file, includes
    // it and a failing operation can be compared with a settled state.
    finishTurn();
    const QString rowsBefore = SqliteCli(databasePath()).allRowsButIdCounter();
    const QStringList filesBefore = entriesUnderRoot();
    bool isDone = false;
    int failingStatement = 1;
    // The limit of 1000 ends the loop if the operation never runs through; isDone then stays false
    // and the check after the loop fails.
    for (; !isDone && failingStatement < 1000; ++failingStatement) {
        bool hasThrown = false;
        bool hasFailed = false;
        {
            // The inner scope ends the fault before finishTurn and before the database is read for
            // comparison. hasFailed has to be taken while the object still exists.
            StatementFault fault(databasePath(), failingStatement);
            try {
                row.operation(engine());
            } catch (const StorageException &) {
                hasThrown = true;
            }
            hasFailed = fault.hasFailed();
        }
        finishTurn();
        // Checks both directions: an injected failure must reach the caller as StorageException,
        // and no such exception may come without one.
        EXPECT_EQ(hasThrown, hasFailed) << row.name << ", statement " << failingStatement;
        isDone = !hasFailed;
        if (isDone)
            break;
        // ASSERT and not EXPECT, because the next round needs the same starting rows and files;
        // after a partial deletion its result would mean nothing.
        ASSERT_EQ(SqliteCli(databasePath()).allRowsButIdCounter(), rowsBefore)
            << row.name << ", statement " << failingStatement;
        ASSERT_EQ(entriesUnderRoot(), filesBefore) << row.name << ", statement " << failingStatement;
    }
    ASSERT_TRUE(isDone) << row.name;
    // The break skips the increment, so this is the number of the round that succeeded. At 3,
    // statements 1 and 2 have each failed once; a smaller number would mean that fewer than two
    // failure points were tried.
    EXPECT_GT(failingStatement, 2) << row.name;
    for (qint64 attachmentId : {3, 4, 5}) {
        const bool kept = row.remaining.contains(attachmentId);
        EXPECT_EQ(attachment(attachmentId).isNull(), !kept) << row.name << ", row of " << attachmentId;
        EXPECT_EQ(hasFile(attachmentId), kept) << row.name << ", file of " << attachmentId;
        EXPECT_EQ(hasThumbnail(attachmentId), kept) << row.name << ", thumbnail of " << attachmentId;
    }
}

// User 1 takes 3 and 5 along through messages 100 and 200. Room 10 holds messages 100 and 101, so
// 3 and 4 go. The range 0 to 10 covers message 100, created at 1, but not 101, created at 50, so
// only 3 goes.
INSTANTIATE_TEST_SUITE_P(
    Operations, DeletionTest,
    testing::Values(DeletionRow{"user deleted", [](Engine &e) { e.userEngine()->deleteUser(1); }, {4}},
                    DeletionRow{"room deleted", [](Engine &e) { e.roomEngine()->deleteRoom(10); }, {5}},
                    DeletionRow{"history cleared",
                                [](Engine &e) { e.roomEngine()->clearChatHistory(10, TimeRange(0, 10)); },
                                {4, 5}},
                    DeletionRow{"attachment deleted", [](Engine &e) { e.attachmentEngine()->deleteAttachment(3); },
                                {4, 5}}),
    [](const testing::TestParamInfo<DeletionRow> &info) { return std::to_string(info.index); });

// Covers changes that delete no attachment. A file's path depends on the root and the attachment
// id alone, so moving an attachment to another message or room must neither move nor remove its
// file.
TEST_F(CleanupTest, OtherEventsLeaveTheDiskAsItWas)
{
    addFiles({{3, 100}}, {3});
    const QStringList before = entriesUnderRoot();
    LogCapture log;
    // New keys: another message in another room.
    const Attachment old = attachment(3);
    engine().attachmentEngine()->updateAttachment(Attachment(3, 200, 20, old.attachmentState(), old.fileName(),
                                                             old.fileSize(), old.fileChecksum(), old.properties(),
                                                             old.createdUtcMillis(), 99));
    // Shows that the update took effect; otherwise an unchanged disk would prove nothing.
    EXPECT_EQ(attachment(3).textMessageId(), 200);
    engine().attachmentEngine()->setAttachmentState(3, AttachmentState::ReadyForDownloadFromServerToClient);
    engine().attachmentEngine()->moveAttachmentToAnotherTextMessage(3, 101);
    engine().roomEngine()->createRoom(Room(30, RoomType::Public, QStringLiteral("Room 30"), RoomProperties(), 7, 8),
                                      UserToRoomRelationSet({UserToRoomRelation(1, 30, {})}));
    EXPECT_EQ(log.count(QtCriticalMsg), 0) << log.texts(QtCriticalMsg).join('\n').toStdString();
    EXPECT_EQ(attachment(3).textMessageId(), 101);
    EXPECT_FALSE(engine().roomEngine()->findRoomByRoomId(30).isNull());
    EXPECT_EQ(entriesUnderRoot(), before);
}

} // namespace
