/*
 * Runs the room operations that touch many tables at once, deleting a room, clearing its chat
 * history and creating a room with members, and checks what they announce, log and leave stored.
 * The fixture commits a small world of messages, replies, attachments and tasks; a test then
 * attaches its recorders, calls the engine and compares event lines and remaining rows. The second
 * half installs SQLite triggers that make one step fail, and expects the rows to come back
 * although events already sent stay sent.
 */
#include "AttachmentFixture.h"
#include "LogCapture.h"
#include "RoomEngine.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "TextMessageEngine.h"
#include "dao/TextMessageDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "events/AttachmentDownloadTaskDeletedEngineEvent.h"
#include "events/AttachmentUploadTaskDeletedEngineEvent.h"
#include "events/ChatHistoryClearedEngineEvent.h"
#include "events/RoomDeletedEngineEvent.h"
#include "storage_cache/StorageCache.h"
#include "text_messages/TextMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every event as one short line, in delivery order: tasks by their attachment, the rest by their own text.
class EventRecorder
{
public:
    explicit EventRecorder(Engine *engine)
    {
        // The lambda captures this and the connection has no receiver object that would end it, so
        // the handle is kept for the destructor.
        m_connection = QObject::connect(engine, &Engine::engineEvent, [this](const EngineEvent &event) {
            switch (event.type().value()) {
            // The casts rely on the type value naming the event's real class. Task events are
            // shortened to the attachment id, as in "upload task deleted 500".
            case EngineEventType::AttachmentUploadTaskDeletedEngineEvent:
                m_lines.append(QStringLiteral("upload task deleted %1")
                                   .arg(static_cast<const AttachmentUploadTaskDeletedEngineEvent &>(event)
                                            .deletedAttachmentUploadTask()
                                            .attachmentId()));
                break;
            case EngineEventType::AttachmentDownloadTaskDeletedEngineEvent:
                m_lines.append(QStringLiteral("download task deleted %1")
                                   .arg(static_cast<const AttachmentDownloadTaskDeletedEngineEvent &>(event)
                                            .deletedAttachmentDownloadTask()
                                            .attachmentId()));
                break;
            default:
                m_lines.append(event.toString());
            }
        });
    }
    // The engine outlives a recorder declared in a test body; without this, a later event would
    // call into a destroyed object.
    ~EventRecorder() { QObject::disconnect(m_connection); }
    // A copy would not be connected itself, yet its destructor would cut the original's
    // connection.
    EventRecorder(const EventRecorder &) = delete;
    EventRecorder &operator=(const EventRecorder &) = delete;

    const QStringList &lines() const { return m_lines; }

private:
    QMetaObject::Connection m_connection;
    QStringList m_lines;
};

// On top of the attachment world (user 1; rooms 10 and 20; messages 100 and 101 in room 10, 200 in room 20, all
// created at 1): user 2; room 10 holds users 1 and 2, room 20 user 1. In room 10, reply 102 (created at 50) under
// 100; top-level 110, 111 and 112 created at 100, 200 and 300; reply 113 under 110 created at 900 and reply 114
// under 112 created at 150. Attachments: 500 on 102 with both tasks, 501 on 100, 700 on 110 with an upload task,
// 701 on 113 with a download task, 702 on 114 with an upload task; in room 20, 600 on 200 with an upload task.
class RoomEngineCascadeTest : public AttachmentFixture
{
protected:
    // Rows go in after the rows they refer to: users before relations, messages before
    // attachments, attachments before tasks.
    void SetUp() override
    {
        AttachmentFixture::SetUp();
        addUsers({2});
        addRelation(1, 10);
        addRelation(2, 10);
        addRelation(1, 20);
        // Message id, parent id (0 for a top-level message) and created time. Parents 110 and 112
        // stand before their replies 113 and 114.
        const qint64 messages[][3] = {{102, 100, 50}, {110, 0, 100}, {111, 0, 200}, {112, 0, 300},
                                      {113, 110, 900}, {114, 112, 150}};
        for (const auto &message : messages)
            addMessage(message[0], message[1], message[2]);
        // Attachment id, message id and room id.
        const qint64 attachments[][3] = {{500, 102, 10}, {501, 100, 10}, {600, 200, 20},
                                         {700, 110, 10}, {701, 113, 10}, {702, 114, 10}};
        for (const auto &row : attachments)
            addAttachment(attachment(row[0], row[1], row[2]));
        const qint64 uploads[] = {500, 600, 700, 702};
        for (qint64 attachmentId : uploads)
            addUploadTask(attachmentId);
        const qint64 downloads[] = {500, 701};
        for (qint64 attachmentId : downloads)
            addDownloadTask(attachmentId, QStringLiteral("/download/%1").arg(attachmentId));
        // Commits the world, so that the sqlite3 program, which opens the file by itself, can see
        // it and a later roll-back cannot take it away.
        finishTurn();
    }

    void addMessage(qint64 textMessageId, qint64 parentTextMessageId, qint64 createdUtcMillis)
    {
        // Author 1 and room 10 are fixed, and both time arguments get the same value.
        writer().textMessageDao()->insertTextMessage(TextMessage(textMessageId, 1, 10, parentTextMessageId,
                                                                 TextMessageType::Regular, TextMarkupType::TextPlain,
                                                                 QStringLiteral("text"), TextMessageProperties(),
                                                                 createdUtcMillis, createdUtcMillis));
    }

    RoomEngine *rooms() { return engine().roomEngine(); }

    // What stays of rooms 10 and 20: messages, attachments, tasks, members, rooms.
    QString remainingRows()
    {
        // Gives a single line of six columns split by "|". The inner ORDER BY keeps the joined ids
        // ascending, so the text can be compared as it is, and a table without rows leaves its
        // column empty, as between the two bars in "200|600|600||1@20|20".
        return storedRows(QStringLiteral(
            "SELECT (SELECT group_concat(TEXT_MESSAGE_ID) FROM (SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE ORDER BY 1)), "
            "(SELECT group_concat(ATTACHMENT_ID) FROM (SELECT ATTACHMENT_ID FROM ATTACHMENT ORDER BY 1)), "
            "(SELECT group_concat(ATTACHMENT_ID) FROM (SELECT ATTACHMENT_ID FROM ATTACHMENT_UPLOAD_TASK ORDER BY 1)), "
            "(SELECT group_concat(ATTACHMENT_ID) FROM (SELECT ATTACHMENT_ID FROM ATTACHMENT_DOWNLOAD_TASK ORDER BY 1)), "
            "(SELECT group_concat(USER_ID || '@' || ROOM_ID) FROM (SELECT * FROM USER_TO_ROOM_RELATION ORDER BY 1, 2)), "
            "(SELECT group_concat(ROOM_ID) FROM (SELECT ROOM_ID FROM ROOM ORDER BY 1))"));
    }
};

// Deletes the room with the most attached to it and fixes the order of the events. Attachment 501
// has no task, so it gets no line of its own and shows up only among the ids of the room event.
TEST_F(RoomEngineCascadeTest, DeleteRoomAnnouncesTasksThenRelationsThenTheRoom)
{
    EventRecorder events(&engine());
    // The text form of the event gives only the number of attachment ids, so the event itself is
    // kept to compare the ids.
    EventsOfClass<RoomDeletedEngineEvent> deleted(&engine());
    LogCapture log;

    rooms()->deleteRoom(10);

    // Both relation events name users 1 and 2, so user 1 is still to be notified of the second
    // removal although the first one was that user's own.
    EXPECT_EQ(events.lines(),
              (QStringList{
                  QStringLiteral("upload task deleted 500"),
                  QStringLiteral("upload task deleted 700"),
                  QStringLiteral("upload task deleted 702"),
                  QStringLiteral("download task deleted 500"),
                  QStringLiteral("download task deleted 701"),
                  QStringLiteral("UserToRoomRelationDeletedEngineEvent[m_userId=1, m_roomId=10, m_usersToNotify={1,2}]"),
                  QStringLiteral("UserToRoomRelationDeletedEngineEvent[m_userId=2, m_roomId=10, m_usersToNotify={1,2}]"),
                  QStringLiteral("RoomDeletedEngineEvent[m_roomId=10, m_deletedAttachmentIds.size()=5, "
                                 "m_usersToNotify={1, 2}]"),
              }));
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted.at(0).deletedAttachmentIds(), FlatSet<qint64>({500, 501, 700, 701, 702}));
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
    EXPECT_TRUE(log.containsSubstring(QtDebugMsg, QStringLiteral("Start deleting the room: \"Room[")));
    EXPECT_TRUE(log.containsSubstring(QtDebugMsg, QStringLiteral("Room deleted successfully: \"Room[")));
    EXPECT_TRUE(rooms()->findRoomByRoomId(10).isNull());
    // Only the rows of room 20 are left: message 200, attachment 600 with its upload task, no
    // download task, and user 1 as member.
    EXPECT_EQ(remainingRows(), QStringLiteral("200|600|600||1@20|20"));
}

// Room 30 gets no members, messages or attachments, so there is nothing to announce before the
// room itself and nobody to notify.
TEST_F(RoomEngineCascadeTest, AnEmptyRoomIsDeletedWithTheRoomEventAlone)
{
    addRooms({30});
    finishTurn();
    EventRecorder events(&engine());
    rooms()->deleteRoom(30);
    EXPECT_EQ(events.lines(), QStringList{QStringLiteral(
                                  "RoomDeletedEngineEvent[m_roomId=30, m_deletedAttachmentIds.size()=0, "
                                  "m_usersToNotify={}]")});
}

// Top-level 110 and 111 fall in the range, with reply 113 although it was written later; reply 114 falls in it
// too but stays with its top-level 112, as reply 102 stays with 100.
TEST_F(RoomEngineCascadeTest, ClearChatHistoryTakesWholeDiscussionsOfTheTopLevelMessagesInTheRange)
{
    // Refuses to delete a message while a reply to it is stored: replies must go first.
    SqliteCli(databasePath())
        .run(QStringLiteral("CREATE TRIGGER REPLIES_FIRST BEFORE DELETE ON TEXT_MESSAGE WHEN EXISTS (SELECT 1 FROM "
                            "TEXT_MESSAGE WHERE PARENT_TEXT_MESSAGE_ID = OLD.TEXT_MESSAGE_ID) "
                            "BEGIN SELECT RAISE(ABORT, 'a reply would be left behind'); END"));
    // Created after the trigger is in place and before the call, so the lines hold just what
    // clearing sends.
    EventRecorder events(&engine());
    EventsOfClass<ChatHistoryClearedEngineEvent> cleared(&engine());
    LogCapture log;

    // Message 110 was created at exactly 100, so the start of the range counts as inside. 111 at
    // 200 is inside as well, while 112 at 300 and the messages created at 1 are outside.
    rooms()->clearChatHistory(10, TimeRange(100, 250));

    // No message or attachment events: the cleared-history event stands for them.
    EXPECT_EQ(events.lines(),
              (QStringList{
                  QStringLiteral("upload task deleted 700"),
                  QStringLiteral("download task deleted 701"),
                  QStringLiteral("ChatHistoryClearedEngineEvent[m_roomId=10, m_deletedAttachmentIds.size()=2, "
                                 "m_usersToNotify={1,2}]"),
              }));
    ASSERT_EQ(cleared.size(), 1u);
    // 700 belongs to 110 and 701 to its reply 113. Attachment 702 stays, because its message 114
    // hangs under 112, which is kept.
    EXPECT_EQ(cleared.at(0).deletedAttachmentIds(), FlatSet<qint64>({700, 701}));
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
    EXPECT_TRUE(log.containsSubstring(QtDebugMsg, QStringLiteral("Start clearing chat history in: \"Room[")));
    // Messages 110, 111 and 113 are gone with attachments 700 and 701 and their tasks; members and
    // rooms are untouched.
    EXPECT_EQ(remainingRows(), QStringLiteral("100,101,102,112,114,200|500,501,600,702|500,600,702|500|"
                                              "1@10,1@20,2@10|10,20"));
    // The cache forgot the deleted messages as the table did.
    EXPECT_TRUE(engine().textMessageEngine()->findTextMessageByTextMessageId(113).isNull());
    // The chart of discussions must lose 110 and 111 too, or it would list messages that can no
    // longer be found.
    EXPECT_EQ(engine().textMessageEngine()->discussionChartByRoomId(10).topLevelTextMessageIds(),
              FlatSet<qint64>({100, 101, 112}));
}

// Replies alone do not make a range match. The start is logged before the search for messages, so
// that one line appears even though no event goes out and no row changes.
TEST_F(RoomEngineCascadeTest, ClearChatHistoryWithoutATopLevelMessageInTheRangeChangesNothing)
{
    const QString before = remainingRows();
    EventRecorder events(&engine());
    LogCapture log;
    // Reply 113 was created in this range, but no top-level message was.
    rooms()->clearChatHistory(10, TimeRange(800, 1000));
    EXPECT_TRUE(events.lines().isEmpty());
    ASSERT_EQ(log.count(), 1);
    EXPECT_TRUE(log.texts().value(0).startsWith(QStringLiteral("Start clearing chat history in: \"Room[")));
    EXPECT_EQ(remainingRows(), before);
}

// Selects the engine call that a row of the failure table makes.
enum class Cascade { DeleteRoom, ClearChatHistory, CreateRoom, CreatePrivateRoom };

// One operation, the trigger that breaks it at a chosen step, and how far its events got by then.
struct FailingStepRow
{
    // Also becomes part of the test's name through rowName.
    const char *name;
    Cascade cascade;
    // Given to the sqlite3 program before the operation.
    const char *trigger;
    // The events that went out before the failure.
    int eventCount;
};

// GoogleTest finds this by the row's type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const FailingStepRow &row, std::ostream *out)
{
    *out << row.name;
}

class RoomCascadeFailureTest : public RoomEngineCascadeTest, public testing::WithParamInterface<FailingStepRow>
{
};

// The trigger aborts one statement in the middle of the operation. The engine must pass the
// StorageException on, and both the cache and the file must then show the state from before the
// call.
TEST_P(RoomCascadeFailureTest, AFailingStepLeavesEveryRowStored)
{
    const FailingStepRow &row = GetParam();
    SqliteCli cli(databasePath());
    cli.run(QString::fromLatin1(row.trigger));
    // Read after the trigger is installed and before the engine call, as the state that the
    // roll-back has to restore.
    const QString before = cli.allRowsButIdCounter();
    EventRecorder events(&engine());

    // Filled only for createRoom; the other operations find their members themselves.
    UserToRoomRelationSet members;
    switch (row.cascade) {
    case Cascade::DeleteRoom:
        EXPECT_THROW(rooms()->deleteRoom(10), StorageException);
        break;
    case Cascade::ClearChatHistory:
        EXPECT_THROW(rooms()->clearChatHistory(10, TimeRange(100, 250)), StorageException);
        break;
    case Cascade::CreateRoom:
        members.insert(relation(1, 30));
        members.insert(relation(2, 30));
        EXPECT_THROW(rooms()->createRoom(Room(30, RoomType::Public, QStringLiteral("New"), RoomProperties(), 1, 2),
                                         members),
                     StorageException);
        break;
    case Cascade::CreatePrivateRoom:
        // Gets as far as writing only because users 1 and 2 share no private room in this world;
        // otherwise the call would stop before the trigger could fire.
        EXPECT_THROW(rooms()->createPrivateRoom(1, 2), StorageException);
        break;
    }

    // Events are not taken back by the roll-back, so a listener may have heard of deletions that
    // did not last.
    EXPECT_EQ(events.lines().size(), row.eventCount);
    // The cache answers what the table holds again.
    EXPECT_FALSE(rooms()->findRoomByRoomId(10).isNull());
    // Asked through the cache before the turn is finished: entries dropped or added by the failed
    // operation must not survive the roll-back.
    EXPECT_EQ(storageCache().userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(10).userIds(),
              FlatSet<qint64>({1, 2}));
    // Reply 113 is among the messages that deleting the room or clearing the range removes, so a
    // deletion left in the cache would show here.
    EXPECT_FALSE(storageCache().textMessageDao()->findTextMessageByTextMessageId(113).isNull());
    // Commits whatever is still pending; half-done work that was not rolled back would now reach
    // the file and spoil the comparison.
    finishTurn();
    EXPECT_EQ(cli.allRowsButIdCounter(), before);
}

// The event counts follow from the order of the steps. Deleting room 10 sends five task events and
// two relation events, so a refusal at the room row leaves 7, and one at user 2's relation leaves
// 5 + 1 = 6. Clearing sends two task events before the messages go. Creating a room announces it
// only after the last member, hence 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, RoomCascadeFailureTest,
    testing::Values(FailingStepRow{"deleteRoomLastStep", Cascade::DeleteRoom,
                                   "CREATE TRIGGER KEEP_ROOMS BEFORE DELETE ON ROOM "
                                   "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
                                   7},
                    FailingStepRow{"deleteRoomSecondMember", Cascade::DeleteRoom,
                                   "CREATE TRIGGER KEEP_MEMBER BEFORE DELETE ON USER_TO_ROOM_RELATION "
                                   "WHEN OLD.USER_ID = 2 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
                                   6},
                    FailingStepRow{"clearChatHistoryLastMessage", Cascade::ClearChatHistory,
                                   "CREATE TRIGGER KEEP_MESSAGE BEFORE DELETE ON TEXT_MESSAGE "
                                   "WHEN OLD.TEXT_MESSAGE_ID = 111 BEGIN SELECT RAISE(ABORT, 'refused'); END",
                                   2},
                    // The room and the first member are written before the second member fails.
                    FailingStepRow{"createRoomSecondMember", Cascade::CreateRoom,
                                   "CREATE TRIGGER REFUSE_MEMBER BEFORE INSERT ON USER_TO_ROOM_RELATION "
                                   "WHEN NEW.USER_ID = 2 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
                                   0},
                    FailingStepRow{"createPrivateRoomSecondMember", Cascade::CreatePrivateRoom,
                                   "CREATE TRIGGER REFUSE_MEMBER BEFORE INSERT ON USER_TO_ROOM_RELATION "
                                   "WHEN NEW.USER_ID = 2 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
                                   0}),
    rowName<FailingStepRow>);

} // namespace
