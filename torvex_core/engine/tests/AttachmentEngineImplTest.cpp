/*
 * Tests the attachment engine, and the refusals of the upload and download task engines, against a
 * real database. A shared set-up stores one attachment with both its tasks; a test then makes one
 * or more engine calls and checks the events, the log lines and the stored rows. One parameterized
 * group runs the calls that must be refused and expects a single critical line and no change.
 * Another lets a trigger stop a range deletion partway and expects all rows back. Event listeners
 * are created after the set-up, so they record the tested calls alone.
 */
#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "AttachmentFixture.h"
#include "AttachmentUploadTaskEngine.h"
#include "LogCapture.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "dao/AttachmentDao.h"
#include "events/AttachmentCreatedEngineEvent.h"
#include "events/AttachmentDeletedEngineEvent.h"
#include "events/AttachmentUpdatedEngineEvent.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Sorted by the first column, so that texts taken before and after a call can be compared
// directly.
constexpr char kAllAttachmentRows[] = "SELECT * FROM ATTACHMENT ORDER BY 1";
// The literal first column tells the two tables apart in one text. Sorting by it and then by the
// second column puts download rows ahead of upload rows, each in order of attachment id. UNION ALL
// needs both tables to have the same number of columns.
constexpr char kAllTaskRows[] = "SELECT 'up', * FROM ATTACHMENT_UPLOAD_TASK UNION ALL "
                                "SELECT 'down', * FROM ATTACHMENT_DOWNLOAD_TASK ORDER BY 1, 2";

// Attachment 1 of message 100 in room 10, with an upload and a download task.
class AttachmentEngineImplTest : public AttachmentFixture
{
protected:
    void SetUp() override
    {
        // Has to run first, since the lines below use what the fixture prepares. The tests also
        // rely on its messages: 100 and 101 belong to room 10, and 200 belongs to room 20.
        AttachmentFixture::SetUp();
        // Its id is drawn as the engine draws ids, so that a later one differs.
        ASSERT_EQ(storage().attachmentDao()->nextAttachmentId(), 1);
        addAttachment(attachment(1, 100, 10));
        addUploadTask(1);
        addDownloadTask(1, QStringLiteral("/download/1"));
        // Commits the set-up, so the calls under test begin in a turn of their own.
        finishTurn();
    }

    AttachmentEngine *attachments() { return engine().attachmentEngine(); }
};

// One value for each refused call. A new one needs a case in refuse() and a row in the Refusals
// table; without the row it is not run.
enum class Refused {
    CreateExistingId,
    CreateForMissingMessage,
    CreateInAnotherRoomThanTheMessage,
    CreateForTextMessageMissing,
    UpdateMissing,
    UpdateToMissingMessage,
    UpdateToMessageOfAnotherRoom,
    SetStateOfMissing,
    DeleteMissing,
    MoveMissing,
    MoveToMissingMessage,
    CreateUploadTaskForMissingAttachment,
    CreateUploadTaskTwice,
    UpdateMissingUploadTask,
    DeleteMissingUploadTask,
    CreateDownloadTaskForMissingAttachment,
    CreateDownloadTaskTwice,
    UpdateMissingDownloadTask,
    DeleteMissingDownloadTask,
};

// Pairs a refused call with the exact log line it has to produce.
struct AttachmentRefusalRow
{
    const char *name;
    Refused refused;
    // "%1" stands for the text form of attachment 1.
    const char *line;
};

// googletest finds this by argument-dependent lookup; without it a failing row would be shown as
// raw bytes.
void PrintTo(const AttachmentRefusalRow &row, std::ostream *out)
{
    *out << row.name;
}

class AttachmentRefusalTest : public AttachmentEngineImplTest, public testing::WithParamInterface<AttachmentRefusalRow>
{
protected:
    // Makes the one call the row names. The arguments are chosen so that one thing is wrong with
    // them and the rest refers to existing rows, which ties the log line to that single cause. Id
    // 999 stands for whatever is missing.
    void refuse()
    {
        // this-> is needed: within its own initializer the plain name would already mean the new
        // reference, not the fixture's method.
        Engine &engine = this->engine();
        AttachmentUploadTaskEngine *uploads = engine.attachmentUploadTaskEngine();
        AttachmentDownloadTaskEngine *downloads = engine.attachmentDownloadTaskEngine();
        // Names an attachment that does not exist, so the same value serves both for creating a
        // task without its attachment and for updating a task that is not there.
        const AttachmentUploadTask upload(999, QStringLiteral("/u"), AttachmentUploadTaskState::Active);
        const AttachmentDownloadTask download(999, QStringLiteral("/d"), AttachmentDownloadTaskState::Active);
        switch (GetParam().refused) {
        case Refused::CreateExistingId:
            // Message 101 exists in room 10, which leaves the used id 1 as the only reason to
            // refuse.
            return attachments()->createAttachment(attachment(1, 101, 10));
        case Refused::CreateForMissingMessage:
            return attachments()->createAttachment(attachment(2, 999, 10));
        case Refused::CreateInAnotherRoomThanTheMessage:
            // Id 2 is free and message 100 exists, but in room 10, not 20.
            return attachments()->createAttachment(attachment(2, 100, 20));
        case Refused::CreateForTextMessageMissing:
            // The one refused call here that returns a value, so its null result is checked as
            // well as the log line.
            EXPECT_TRUE(attachments()->createAttachmentForTextMessage(999, QStringLiteral("a.txt"), 5).isNull());
            return;
        case Refused::UpdateMissing:
            return attachments()->updateAttachment(attachment(999, 100, 10));
        case Refused::UpdateToMissingMessage:
            return attachments()->updateAttachment(attachment(1, 999, 10));
        case Refused::UpdateToMessageOfAnotherRoom:
            // Message 200 exists but lies in room 20, while the attachment says 10. Moving to that
            // message through moveAttachmentToAnotherTextMessage would be accepted, because the
            // room is then taken from the message.
            return attachments()->updateAttachment(attachment(1, 200, 10));
        case Refused::SetStateOfMissing:
            return attachments()->setAttachmentState(999, AttachmentState::Initial);
        case Refused::DeleteMissing:
            return attachments()->deleteAttachment(999);
        case Refused::MoveMissing:
            // Message 101 exists, so the missing attachment is what gets reported.
            return attachments()->moveAttachmentToAnotherTextMessage(999, 101);
        case Refused::MoveToMissingMessage:
            return attachments()->moveAttachmentToAnotherTextMessage(1, 999);
        case Refused::CreateUploadTaskForMissingAttachment:
            return uploads->createAttachmentUploadTask(upload);
        case Refused::CreateUploadTaskTwice:
            // Path and state differ from the stored task, so an overwrite in place of a refusal
            // would show up in the task rows.
            return uploads->createAttachmentUploadTask(
                AttachmentUploadTask(1, QStringLiteral("/other"), AttachmentUploadTaskState::Paused));
        case Refused::UpdateMissingUploadTask:
            return uploads->updateAttachmentUploadTask(upload);
        case Refused::DeleteMissingUploadTask:
            return uploads->deleteAttachmentUploadTask(999);
        case Refused::CreateDownloadTaskForMissingAttachment:
            return downloads->createAttachmentDownloadTask(download);
        case Refused::CreateDownloadTaskTwice:
            return downloads->createAttachmentDownloadTask(
                AttachmentDownloadTask(1, QStringLiteral("/other"), AttachmentDownloadTaskState::Paused));
        case Refused::UpdateMissingDownloadTask:
            return downloads->updateAttachmentDownloadTask(download);
        case Refused::DeleteMissingDownloadTask:
            return downloads->deleteAttachmentDownloadTask(999);
        }
    }
};

// Checks all the traces a refusal could leave: the log, the events and the rows of the three
// tables.
TEST_P(AttachmentRefusalTest, ExactCriticalLineNoRowNoEvent)
{
    const QString attachmentsBefore = storedRows(QString::fromLatin1(kAllAttachmentRows));
    const QString tasksBefore = storedRows(QString::fromLatin1(kAllTaskRows));
    // Read before the capture starts, so that nothing this look-up might log is counted against
    // the refused call.
    const QString attachmentText = attachments()->findAttachmentByAttachmentId(1).toString();
    EventLog events(&engine());
    LogCapture log;

    refuse();

    // Only the rows for a task created twice contain %1; the other lines pass through unchanged.
    const QString expectedLine = QString::fromLatin1(GetParam().line).replace(QStringLiteral("%1"), attachmentText);
    // The whole list is compared, so an additional line fails the test just as a missing one does.
    EXPECT_EQ(log.texts(), QStringList{expectedLine});
    // The text alone does not show the severity, so the level is checked separately.
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    EXPECT_TRUE(events.types().isEmpty()) << events.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(storedRows(QString::fromLatin1(kAllAttachmentRows)), attachmentsBefore);
    EXPECT_EQ(storedRows(QString::fromLatin1(kAllTaskRows)), tasksBefore);
}

// Quotes and spaces are part of the expected text. QDebug puts quotes around a QString and a space
// between streamed items, so a message passed as one QString reads "...textMessageId=999." within
// quotes, while a literal followed by a number reads textMessageId= 999 without them.
INSTANTIATE_TEST_SUITE_P(
    Refusals, AttachmentRefusalTest,
    testing::Values(
        AttachmentRefusalRow{"createExistingId", Refused::CreateExistingId, "Attachment already exists with attachmentId= 1"},
        AttachmentRefusalRow{"createForMissingMessage", Refused::CreateForMissingMessage,
                   "\"TextMessage not found by textMessageId=999.\""},
        AttachmentRefusalRow{"createInAnotherRoomThanTheMessage", Refused::CreateInAnotherRoomThanTheMessage,
                   "attachment.roomId() != textMessage.roomId()"},
        AttachmentRefusalRow{"createForTextMessageMissing", Refused::CreateForTextMessageMissing,
                   "TextMessage not found by textMessageId= 999"},
        AttachmentRefusalRow{"updateMissing", Refused::UpdateMissing, "Attachment not found by attachmentId= 999"},
        AttachmentRefusalRow{"updateToMissingMessage", Refused::UpdateToMissingMessage,
                   "\"TextMessage not found by textMessageId=999.\""},
        AttachmentRefusalRow{"updateToMessageOfAnotherRoom", Refused::UpdateToMessageOfAnotherRoom,
                   "attachment.roomId() != textMessage.roomId()"},
        AttachmentRefusalRow{"setStateOfMissing", Refused::SetStateOfMissing, "Attachment not found by attachmentId= 999"},
        AttachmentRefusalRow{"deleteMissing", Refused::DeleteMissing, "Attachment not found by attachmentId= 999"},
        AttachmentRefusalRow{"moveMissing", Refused::MoveMissing, "\"Attachment not found by attachmentId=999.\""},
        AttachmentRefusalRow{"moveToMissingMessage", Refused::MoveToMissingMessage,
                   "\"TextMessage not found by textMessageId=999.\""},
        AttachmentRefusalRow{"createUploadTaskForMissingAttachment", Refused::CreateUploadTaskForMissingAttachment,
                   "Attachment not found by attachmentId= 999"},
        AttachmentRefusalRow{"createUploadTaskTwice", Refused::CreateUploadTaskTwice,
                   "AttachmentUploadTask is already created for this attachment: \"%1\""},
        AttachmentRefusalRow{"updateMissingUploadTask", Refused::UpdateMissingUploadTask,
                   "AttachmentUploadTask not found by attachmentId= 999"},
        AttachmentRefusalRow{"deleteMissingUploadTask", Refused::DeleteMissingUploadTask,
                   "AttachmentUploadTask not found by attachmentId= 999"},
        AttachmentRefusalRow{"createDownloadTaskForMissingAttachment", Refused::CreateDownloadTaskForMissingAttachment,
                   "Attachment not found by attachmentId= 999"},
        AttachmentRefusalRow{"createDownloadTaskTwice", Refused::CreateDownloadTaskTwice,
                   "AttachmentDownloadTask is already created for this attachment: \"%1\""},
        AttachmentRefusalRow{"updateMissingDownloadTask", Refused::UpdateMissingDownloadTask,
                   "AttachmentDownloadTask not found by attachmentId= 999"},
        AttachmentRefusalRow{"deleteMissingDownloadTask", Refused::DeleteMissingDownloadTask,
                   "AttachmentDownloadTask not found by attachmentId= 999"}),
    rowName<AttachmentRefusalRow>);

// Moves attachment 1 from message 100 to 101, both in room 10, and expects an update of the same
// row.
TEST_F(AttachmentEngineImplTest, ChangedKeysWithinTheRoomUpdateTheRowInPlaceAndKeepTheTasks)
{
    EventLog events(&engine());
    // The log gives the types and order of all events; this second listener keeps the update
    // events with their contents.
    EventsOfClass<AttachmentUpdatedEngineEvent> updated(&engine());
    const Attachment before = attachments()->findAttachmentByAttachmentId(1);

    attachments()->updateAttachment(attachment(1, 101, 10));

    // A single update event: a deletion followed by a new creation would put other types into the
    // list.
    EXPECT_EQ(events.types(), QList<int>{EngineEventType::AttachmentUpdatedEngineEvent});
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated.at(0).attachment(), attachment(1, 101, 10));
    EXPECT_EQ(updated.at(0).oldAttachment(), before);
    EXPECT_EQ(storedRows(QStringLiteral("SELECT ATTACHMENT_ID, TEXT_MESSAGE_ID, ROOM_ID FROM ATTACHMENT")),
              QStringLiteral("1|101|10"));
    // Deleting an attachment takes its tasks along, so finding both tasks unchanged shows that the
    // row was not deleted and inserted anew.
    EXPECT_EQ(storedRows(QString::fromLatin1(kAllTaskRows)), QStringLiteral("down|1|/download/1|1\nup|1|/upload/1|1"));
}

// Covers both branches: setting the state the attachment already has, then setting a different
// one.
TEST_F(AttachmentEngineImplTest, SetStateWritesOnlyANewStateWithTheTimeNow)
{
    EventLog events(&engine());
    {
        LogCapture log;
        // The set-up leaves the attachment in this very state, so the call logs one debug line and
        // emits nothing.
        attachments()->setAttachmentState(1, AttachmentState::ReadyForDownloadFromServerToClient);
        EXPECT_EQ(log.texts(QtDebugMsg), QStringList{QStringLiteral("Nothing to do")});
        EXPECT_EQ(log.count(), 1);
        EXPECT_TRUE(events.types().isEmpty());
    }
    EventsOfClass<AttachmentUpdatedEngineEvent> updated(&engine());
    // Only a lower bound for the new time can be checked, because the engine reads the clock
    // itself.
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    attachments()->setAttachmentState(1, AttachmentState::UploadFromClientToServerFailed);
    ASSERT_EQ(updated.size(), 1u);
    const Attachment &stored = updated.at(0).attachment();
    const Attachment &old = updated.at(0).oldAttachment();
    EXPECT_EQ(old, attachment(1, 100, 10));
    EXPECT_EQ(stored.attachmentState(), AttachmentState::UploadFromClientToServerFailed);
    EXPECT_GE(stored.lastModifiedUtcMillis(), start);
    // The state and the modification time are replaced; creation time and checksum carry over from
    // the old attachment.
    EXPECT_EQ(stored.createdUtcMillis(), old.createdUtcMillis());
    EXPECT_EQ(stored.fileChecksum(), old.fileChecksum());
    // The attachment in the event has to be the stored one, including the time the engine chose.
    EXPECT_EQ(attachments()->findAttachmentByAttachmentId(1), stored);
}

TEST_F(AttachmentEngineImplTest, DeleteRemovesTheTasksWithoutEventsThenTheRow)
{
    EventLog events(&engine());
    EventsOfClass<AttachmentDeletedEngineEvent> deleted(&engine());
    attachments()->deleteAttachment(1);
    // One event for three deleted rows: the two tasks vanish without events of their own.
    EXPECT_EQ(events.types(), QList<int>{EngineEventType::AttachmentDeletedEngineEvent});
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted.at(0).attachmentId(), 1);
    // The event carries the message id because a receiver can no longer look it up from the
    // deleted attachment.
    EXPECT_EQ(deleted.at(0).textMessageId(), 100);
    EXPECT_EQ(storedRows(QString::fromLatin1(kAllAttachmentRows)), QString());
    EXPECT_EQ(storedRows(QString::fromLatin1(kAllTaskRows)), QString());
}

TEST_F(AttachmentEngineImplTest, CreateForTextMessageTakesANewIdAndTheMessagesRoom)
{
    EventsOfClass<AttachmentCreatedEngineEvent> created(&engine());
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    // The caller gives only message, name and size; id, room, state and times are filled in by the
    // engine.
    const Attachment made = attachments()->createAttachmentForTextMessage(200, QStringLiteral("b.png"), 77);
    ASSERT_FALSE(made.isNull());
    // Holds because the set-up drew id 1 from the same counter instead of just writing the number.
    EXPECT_NE(made.attachmentId(), 1);
    EXPECT_EQ(made.textMessageId(), 200);
    // Not passed in: room 20 comes from message 200.
    EXPECT_EQ(made.roomId(), 20);
    EXPECT_EQ(made.attachmentState(), AttachmentState::Initial);
    EXPECT_EQ(made.fileName(), QStringLiteral("b.png"));
    EXPECT_EQ(made.fileSize(), 77);
    EXPECT_TRUE(made.fileChecksum().isEmpty());
    // A new attachment starts with creation time 0, while its modification time is the present.
    EXPECT_EQ(made.createdUtcMillis(), 0);
    EXPECT_GE(made.lastModifiedUtcMillis(), start);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created.at(0).attachment(), made);
    EXPECT_EQ(attachments()->findAttachmentByAttachmentId(made.attachmentId()), made);
}

// Message 200 lies in another room, so the move has to change the room id together with the
// message id. updateAttachment refuses such a mismatch instead of correcting it.
TEST_F(AttachmentEngineImplTest, MoveTakesTheMessagesIdAndRoom)
{
    EventsOfClass<AttachmentUpdatedEngineEvent> updated(&engine());
    attachments()->moveAttachmentToAnotherTextMessage(1, 200);
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated.at(0).oldAttachment(), attachment(1, 100, 10));
    EXPECT_EQ(updated.at(0).attachment().textMessageId(), 200);
    EXPECT_EQ(updated.at(0).attachment().roomId(), 20);
    EXPECT_EQ(storedRows(QStringLiteral("SELECT TEXT_MESSAGE_ID, ROOM_ID FROM ATTACHMENT WHERE ATTACHMENT_ID = 1")),
              QStringLiteral("200|20"));
}

// Sends one new and one existing attachment in a single call.
TEST_F(AttachmentEngineImplTest, CreateOrUpdateAnnouncesEachInListOrder)
{
    EventLog events(&engine());
    Attachment changed = attachment(1, 100, 10, 9);
    // Id 5 stands ahead of id 1, so working in id order would give the update first and fail the
    // check below.
    attachments()->createOrUpdateAttachments({attachment(5, 101, 10), changed});
    EXPECT_EQ(events.types(), (QList<int>{EngineEventType::AttachmentCreatedEngineEvent,
                                          EngineEventType::AttachmentUpdatedEngineEvent}));
    EXPECT_EQ(attachments()->findAttachmentByAttachmentId(1).fileSize(), 9);
    // Attachment 1 was updated and 5 was added, which makes two.
    EXPECT_EQ(attachments()->attachmentCount(), 2);
}

TEST_F(AttachmentEngineImplTest, PagesAndPageListHashDescribeTheSamePages)
{
    // Together with attachment 1 from the set-up this makes seven attachments in room 10; room 20
    // stays empty.
    for (qint64 id = 2; id <= 7; ++id)
        addAttachment(attachment(id, 101, 10));
    for (qint64 roomId : {10, 20}) {
        for (int perPage : {1, 4, 100}) {
            const EntityPageList pages = attachments()->attachmentPages(roomId, perPage);
            // The hash asked for directly has to equal the one calculated from the full page list.
            // The loops cover one item per page, a partly filled last page, everything on a single
            // page, and a room without pages.
            EXPECT_EQ(pages.calcHash(), attachments()->attachmentPageListHash(roomId, perPage))
                << roomId << " " << perPage;
        }
    }
    // Seven attachments at four per page make one page of four and one of three.
    EXPECT_EQ(attachments()->attachmentPages(10, 4).size(), 2);
    EXPECT_EQ(attachments()->attachmentPages(20, 4).size(), 0);
    // Both ends of the range count: 2 to 4 covers ids 2, 3 and 4.
    EXPECT_EQ(attachments()->attachmentIdToLastModifiedMap(10, EntityIdRange(2, 4)).size(), 3);
}

// Of five attachments only 2 and 3 satisfy both conditions. Attachment 4 is in the range but in
// room 20; 1 and 5 are in room 10 but outside the range.
TEST_F(AttachmentEngineImplTest, RoomRangeDeletionTakesTheRoomsAttachmentsInTheRangeWithTheirTasksInIdOrder)
{
    addAttachment(attachment(2, 101, 10));
    addAttachment(attachment(3, 100, 10));
    // Tasks on one of the attachments to be deleted, to be told apart from those of attachment 1,
    // which have to survive.
    addUploadTask(3);
    addDownloadTask(3, QStringLiteral("/download/3"));
    addAttachment(attachment(4, 200, 20));
    addAttachment(attachment(5, 101, 10));
    finishTurn();
    EventLog events(&engine());
    EventsOfClass<AttachmentDeletedEngineEvent> deleted(&engine());

    attachments()->deleteAttachmentsByRoomIdAndIdRange(10, EntityIdRange(2, 4));

    EXPECT_EQ(events.types(), (QList<int>{EngineEventType::AttachmentDeletedEngineEvent,
                                          EngineEventType::AttachmentDeletedEngineEvent}));
    ASSERT_EQ(deleted.size(), 2u);
    // Ids rise from event to event, and the message ids 101 and 100 show that each event describes
    // its own attachment.
    EXPECT_EQ(deleted.at(0).attachmentId(), 2);
    EXPECT_EQ(deleted.at(0).textMessageId(), 101);
    EXPECT_EQ(deleted.at(1).attachmentId(), 3);
    EXPECT_EQ(deleted.at(1).textMessageId(), 100);
    EXPECT_EQ(storedRows(QStringLiteral("SELECT ATTACHMENT_ID FROM ATTACHMENT ORDER BY 1")),
              QStringLiteral("1\n4\n5"));
    // Only the tasks of attachment 1 are left; those of 3 went with it.
    EXPECT_EQ(storedRows(QStringLiteral("SELECT 'up', ATTACHMENT_ID FROM ATTACHMENT_UPLOAD_TASK UNION ALL "
                                        "SELECT 'down', ATTACHMENT_ID FROM ATTACHMENT_DOWNLOAD_TASK ORDER BY 1, 2")),
              QStringLiteral("down|1\nup|1"));
    // Asks the engine as well as the table, so an answer kept in memory after the deletion would
    // be noticed.
    EXPECT_TRUE(attachments()->findAttachmentByAttachmentId(3).isNull());
}

// Names one table whose deletion step is made to fail.
struct RangeRefusalRow
{
    const char *name;
    // The table whose deletion of attachment 3's row the trigger refuses.
    const char *table;
};

// Shows the row's name in messages instead of its bytes.
void PrintTo(const RangeRefusalRow &row, std::ostream *out)
{
    *out << row.name;
}

// Shares the set-up above but needs a class of its own, since its parameter type differs from that
// of the refusal tests.
class RoomRangeDeletionRefusalTest : public AttachmentEngineImplTest,
                                     public testing::WithParamInterface<RangeRefusalRow>
{
};

// The range is one savepoint: a refusal at any step of the third deletion brings back the two attachments
// deleted before it, with their tasks, in the file and the caches.
TEST_P(RoomRangeDeletionRefusalTest, RefusedAtTheThirdAttachmentLeavesEveryRowAndTask)
{
    // With attachment 1 from the set-up, room 10 holds ids 1, 2 and 3, so 3 is the third deletion.
    // Attachment 4 belongs to room 20 and lies outside the request.
    addAttachment(attachment(2, 101, 10));
    addUploadTask(2);
    addAttachment(attachment(3, 101, 10));
    addUploadTask(3);
    // Attachment 3 gets both kinds of task so that the trigger meets a row in whichever table it
    // is set on.
    addDownloadTask(3, QStringLiteral("/download/3"));
    addAttachment(attachment(4, 200, 20));
    // The rows have to be committed before the separate sqlite3 program creates the trigger in the
    // same database.
    finishTurn();
    // The table name replaces %1; the condition fits all three tables because each has an
    // ATTACHMENT_ID column. RAISE(ABORT) makes the statement fail, which reaches the caller as a
    // StorageException.
    SqliteCli(databasePath())
        .run(QStringLiteral("CREATE TRIGGER REFUSE_THIRD_ATTACHMENT BEFORE DELETE ON %1 WHEN "
                            "OLD.ATTACHMENT_ID = 3 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                 .arg(QLatin1String(GetParam().table)));
    const QString attachmentsBefore = storedRows(QString::fromLatin1(kAllAttachmentRows));
    const QString tasksBefore = storedRows(QString::fromLatin1(kAllTaskRows));
    EventsOfClass<AttachmentDeletedEngineEvent> deleted(&engine());

    EXPECT_THROW(attachments()->deleteAttachmentsByRoomIdAndIdRange(10, EntityIdRange(1, 10)), StorageException);

    // The events for 1 and 2 were delivered before the third deletion failed. The rollback
    // restores rows but does not take events back.
    EXPECT_EQ(deleted.size(), 2u);
    EXPECT_EQ(storedRows(QString::fromLatin1(kAllAttachmentRows)), attachmentsBefore);
    EXPECT_EQ(storedRows(QString::fromLatin1(kAllTaskRows)), tasksBefore);
    // These three checks go through the engines, which have to find the restored attachments and
    // tasks again after the rollback.
    EXPECT_EQ(attachments()->selectAttachmentsByAttachmentIds(FlatSet<qint64>(QList<qint64>{1, 2, 3})).size(), 3);
    EXPECT_FALSE(engine().attachmentUploadTaskEngine()->findAttachmentUploadTaskByAttachmentId(2).isNull());
    EXPECT_FALSE(engine().attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(1).isNull());
}

// One row for each table a deletion touches. With ATTACHMENT the failure comes last, when the
// tasks of attachment 3 are already deleted and have to come back too.
INSTANTIATE_TEST_SUITE_P(Steps, RoomRangeDeletionRefusalTest,
                         testing::Values(RangeRefusalRow{"uploadTask", "ATTACHMENT_UPLOAD_TASK"},
                                         RangeRefusalRow{"downloadTask", "ATTACHMENT_DOWNLOAD_TASK"},
                                         RangeRefusalRow{"attachmentRow", "ATTACHMENT"}),
                         rowName<RangeRefusalRow>);

} // namespace
