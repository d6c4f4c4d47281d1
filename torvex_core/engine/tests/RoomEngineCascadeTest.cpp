#include "AttachmentFixture.h"
#include "LogCapture.h"
#include "RoomEngine.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "dao/TextMessageDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "events/AttachmentDownloadTaskDeletedEngineEvent.h"
#include "events/AttachmentUploadTaskDeletedEngineEvent.h"
#include "events/RoomDeletedEngineEvent.h"
#include "storage_cache/StorageCache.h"
#include "text_messages/TextMessage.h"

#include <gtest/gtest.h>

namespace {

// Every event as one short line, in delivery order: tasks by their attachment, the rest by their own text.
class EventRecorder
{
public:
    explicit EventRecorder(Engine *engine)
    {
        m_connection = QObject::connect(engine, &Engine::engineEvent, [this](const EngineEvent &event) {
            switch (event.type().value()) {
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
    ~EventRecorder() { QObject::disconnect(m_connection); }
    EventRecorder(const EventRecorder &) = delete;
    EventRecorder &operator=(const EventRecorder &) = delete;

    const QStringList &lines() const { return m_lines; }

private:
    QMetaObject::Connection m_connection;
    QStringList m_lines;
};

// On top of the attachment world (user 1; rooms 10 and 20; messages 100 and 101 in room 10, 200 in room 20):
// user 2; room 10 holds users 1 and 2, room 20 user 1.
class RoomEngineCascadeTest : public AttachmentFixture
{
protected:
    void SetUp() override
    {
        AttachmentFixture::SetUp();
        addUsers({2});
        addRelation(1, 10);
        addRelation(2, 10);
        addRelation(1, 20);
        finishTurn();
    }

    void addMessage(qint64 textMessageId, qint64 parentTextMessageId, qint64 createdUtcMillis, qint64 roomId = 10)
    {
        writer().textMessageDao()->insertTextMessage(TextMessage(textMessageId, 1, roomId, parentTextMessageId,
                                                                 TextMessageType::Regular, TextMarkupType::TextPlain,
                                                                 QStringLiteral("text"), TextMessageProperties(),
                                                                 createdUtcMillis, createdUtcMillis));
    }

    RoomEngine *rooms() { return engine().roomEngine(); }
};

// Reply 102 under message 100; attachment 500 on the reply with both tasks, 501 on message 100; in room 20,
// attachment 600 on message 200 with an upload task.
class DeleteRoomTest : public RoomEngineCascadeTest
{
protected:
    void SetUp() override
    {
        RoomEngineCascadeTest::SetUp();
        addMessage(102, 100, 50);
        addAttachment(attachment(500, 102, 10));
        addAttachment(attachment(501, 100, 10));
        addAttachment(attachment(600, 200, 20));
        addUploadTask(500);
        addDownloadTask(500, QStringLiteral("/download/500"));
        addUploadTask(600);
        finishTurn();
    }
};

TEST_F(DeleteRoomTest, TasksThenRelationsThenTheRoomEachAnnouncedInOrder)
{
    EventRecorder events(&engine());
    EventsOfClass<RoomDeletedEngineEvent> deleted(&engine());
    LogCapture log;

    rooms()->deleteRoom(10);

    EXPECT_EQ(events.lines(),
              (QStringList{
                  QStringLiteral("upload task deleted 500"),
                  QStringLiteral("download task deleted 500"),
                  QStringLiteral("UserToRoomRelationDeletedEngineEvent[m_userId=1, m_roomId=10, m_usersToNotify={1,2}]"),
                  QStringLiteral("UserToRoomRelationDeletedEngineEvent[m_userId=2, m_roomId=10, m_usersToNotify={1,2}]"),
                  QStringLiteral("RoomDeletedEngineEvent[m_roomId=10, m_deletedAttachmentIds.size()=2, "
                                 "m_usersToNotify={1, 2}]"),
              }));
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted.at(0).deletedAttachmentIds(), FlatSet<qint64>({500, 501}));
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
    EXPECT_TRUE(log.containsSubstring(QtDebugMsg, QStringLiteral("Start deleting the room: \"Room[")));
    EXPECT_TRUE(log.containsSubstring(QtDebugMsg, QStringLiteral("Room deleted successfully: \"Room[")));
    EXPECT_TRUE(rooms()->findRoomByRoomId(10).isNull());

    EXPECT_EQ(storedRows(QStringLiteral(
                  "SELECT (SELECT COUNT(*) FROM ROOM WHERE ROOM_ID = 10), "
                  "(SELECT COUNT(*) FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = 10), "
                  "(SELECT COUNT(*) FROM TEXT_MESSAGE WHERE ROOM_ID = 10), "
                  "(SELECT COUNT(*) FROM ATTACHMENT WHERE ROOM_ID = 10), "
                  "(SELECT group_concat(ATTACHMENT_ID) FROM ATTACHMENT_UPLOAD_TASK), "
                  "(SELECT COUNT(*) FROM ATTACHMENT_DOWNLOAD_TASK), "
                  "(SELECT group_concat(TEXT_MESSAGE_ID) FROM TEXT_MESSAGE), "
                  "(SELECT group_concat(ROOM_ID) FROM USER_TO_ROOM_RELATION)")),
              QStringLiteral("0|0|0|0|600|0|200|20"));
}

TEST_F(DeleteRoomTest, AnEmptyRoomIsDeletedWithTheRoomEventAlone)
{
    addRooms({30});
    finishTurn();
    EventRecorder events(&engine());
    rooms()->deleteRoom(30);
    EXPECT_EQ(events.lines(), QStringList{QStringLiteral(
                                  "RoomDeletedEngineEvent[m_roomId=30, m_deletedAttachmentIds.size()=0, "
                                  "m_usersToNotify={}]")});
}

// The room's own row is the last to go; when it cannot, every step before is undone with it.
TEST_F(DeleteRoomTest, AFailingLastStepLeavesTheWholeRoomStored)
{
    SqliteCli cli(databasePath());
    cli.run(QStringLiteral("CREATE TRIGGER KEEP_ROOMS BEFORE DELETE ON ROOM "
                           "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    const QString before = cli.allRowsButIdCounter();
    EventRecorder events(&engine());

    EXPECT_THROW(rooms()->deleteRoom(10), StorageException);

    // The events of the undone steps went out; no room event did.
    EXPECT_EQ(events.lines().size(), 4);
    EXPECT_FALSE(rooms()->findRoomByRoomId(10).isNull());
    EXPECT_EQ(storageCache().userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(10).userIds(),
              FlatSet<qint64>({1, 2}));
    finishTurn();
    EXPECT_EQ(cli.allRowsButIdCounter(), before);
}

} // namespace
