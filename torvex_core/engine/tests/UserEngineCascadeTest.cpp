/*
 * Runs whole user deletions against a real database and checks the events, the log and the rows
 * that remain. The fixture builds users, rooms, messages and attachments whose ownership overlaps,
 * so that a deletion taking too much or too little shows up. Immediate deletion goes through
 * deleteUser(). Deferred deletion starts with a status change or an engine start and ends in a
 * timer, so those tests must run the event loop. Stored rows are read by the separate sqlite3
 * program, mostly after finishTurn().
 */
#include "AttachmentFixture.h"
#include "LogCapture.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "UserEngine.h"
#include "dao/RoomDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserDao.h"
#include "dao/UserPictureDao.h"
#include "dao/UserSessionSnapshotDao.h"
#include "events/AttachmentDownloadTaskDeletedEngineEvent.h"
#include "events/AttachmentUploadTaskDeletedEngineEvent.h"
#include "events/UserDeletedEngineEvent.h"
#include "impl/UserEngineImpl.h"
#include "rooms/Room.h"
#include "text_messages/TextMessage.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Every event as one short line: tasks by their attachment, the rest by their own text.
QString eventLine(const EngineEvent &event)
{
    // The type value picks the case before each static_cast, so a case label and its cast must
    // name the same class. A mismatch would compile and be undefined behaviour.
    switch (event.type().value()) {
    case EngineEventType::AttachmentUploadTaskDeletedEngineEvent:
        return QStringLiteral("upload task deleted %1")
            .arg(static_cast<const AttachmentUploadTaskDeletedEngineEvent &>(event)
                     .deletedAttachmentUploadTask()
                     .attachmentId());
    case EngineEventType::AttachmentDownloadTaskDeletedEngineEvent:
        return QStringLiteral("download task deleted %1")
            .arg(static_cast<const AttachmentDownloadTaskDeletedEngineEvent &>(event)
                     .deletedAttachmentDownloadTask()
                     .attachmentId());
    default:
        return event.toString();
    }
}

// On top of the attachment world (user 1; public rooms 10 and 20; user 1's messages 100 and 101 in room 10 and
// 200 in room 20): users 2, 3 (an administrator in no room) and 4; private room 30 of users 1 and 2. Members:
// room 10 users 1 and 2, room 20 users 1 and 4. Messages 300 by user 2 and 301 by user 1 in room 30, 201 by
// user 4 in room 20. Attachments of user 1: 500 on 100 with an upload task, 501 on 200 with a download task,
// 502 on 301; of others: 503 on 300, 600 on 201. User 1 has a picture and a stored session, user 4 a session.
class UserEngineCascadeTest : public AttachmentFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the rows below refer to its user 1, rooms 10 and 20
        // and messages 100, 101 and 200. After that, each row is inserted later than the rows it
        // points to.
        AttachmentFixture::SetUp();
        addUsers({2, 4});
        writer().userDao()->insertUser(User(3, QStringLiteral("admin"), QStringLiteral("v"), UserStatus::Active, true,
                                            UserProperties(), 1, 1));
        writer().roomDao()->insertRoom(Room(30, RoomType::Private, QString(), RoomProperties(), 1, 1));
        // Pairs of user id and room id.
        const qint64 relations[][2] = {{1, 10}, {2, 10}, {1, 20}, {4, 20}, {1, 30}, {2, 30}};
        for (const auto &row : relations)
            addRelation(row[0], row[1]);
        // Message id, author's user id, room id.
        const qint64 messages[][3] = {{300, 2, 30}, {301, 1, 30}, {201, 4, 20}};
        for (const auto &row : messages) {
            writer().textMessageDao()->insertTextMessage(
                TextMessage(row[0], row[1], row[2], 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                            QStringLiteral("text"), TextMessageProperties(), 1, 2));
        }
        // Attachment id, message id, room id. The room repeats that of the message: 503 hangs on
        // message 300, which is in room 30.
        const qint64 attachments[][3] = {{500, 100, 10}, {501, 200, 20}, {502, 301, 30}, {503, 300, 30},
                                         {600, 201, 20}};
        for (const auto &row : attachments)
            addAttachment(attachment(row[0], row[1], row[2]));
        addUploadTask(500);
        addDownloadTask(501, QStringLiteral("/download/501"));
        writer().userPictureDao()->insertUserPicture(UserPicture(1, "png", UserPictureProperties(), 1, 2));
        writer().userSessionSnapshotDao()->insertUserSessionSnapshot(
            UserSessionSnapshot("s1", 1, UserSessionSnapshotProperties(), 5));
        writer().userSessionSnapshotDao()->insertUserSessionSnapshot(
            UserSessionSnapshot("s4", 4, UserSessionSnapshotProperties(), 5));
        finishTurn();
    }

    UserEngine *users() { return engine().userEngine(); }
    // The cast reaches setDeletionDelayMillis(), which the tests call on the implementation class.
    // Both accessors ask engine() at each call, so no pointer is kept across closeEngine().
    engine_impl::UserEngineImpl *userEngineImpl() { return static_cast<engine_impl::UserEngineImpl *>(users()); }

    // Returns the events emitted while the action runs, in order of emission. The lambda is
    // connected without a context object, so it is called directly inside the emit and not through
    // the event loop.
    QStringList recordEvents(const std::function<void()> &action)
    {
        QStringList lines;
        const QMetaObject::Connection connection = QObject::connect(
            &engine(), &Engine::engineEvent, [&](const EngineEvent &event) { lines.append(eventLine(event)); });
        action();
        // The lambda refers to the local list, so it must be disconnected before that list goes
        // out of scope.
        QObject::disconnect(connection);
        return lines;
    }

    // Every column of every table whose foreign key names USER, as the sqlite3 program reads them.
    QStringList columnsReferringToUsers()
    {
        finishTurn();
        // Joins each table with its own foreign key list and gives one TABLE.COLUMN line per
        // reference, such as USER_NOTE.USER_ID for a table USER_NOTE whose USER_ID refers to USER.
        // The names from and table are quoted because they are SQL keywords.
        return SqliteCli(databasePath())
            .run(QStringLiteral("SELECT m.name || '.' || p.\"from\" FROM sqlite_master AS m "
                                "JOIN pragma_foreign_key_list(m.name) AS p "
                                "WHERE m.type = 'table' AND p.\"table\" = 'USER' ORDER BY 1"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Takes a name in the form columnsReferringToUsers() returns and counts the rows holding that
    // user id. It does not finish the turn itself, so call it after a helper that does.
    qint64 rowsOfUser(const QString &tableDotColumn, qint64 userId)
    {
        const QStringList parts = tableDotColumn.split(QLatin1Char('.'));
        // Identifiers cannot be bound as SQL parameters, so they go into the text. The first arg()
        // fills %1 and %2 in one pass, and the second fills the remaining %3.
        return SqliteCli(databasePath())
            .run(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(parts.at(0), parts.at(1)).arg(userId))
            .toLongLong();
    }

    QString remainingRows()
    {
        finishTurn();
        // One line of eight fields separated by '|': user ids, message ids, attachment ids, the
        // number of tasks of both kinds, user@room pairs, room ids, the number of pictures, and
        // the users with a session. The inner selects sort because group_concat joins rows in the
        // order they arrive. An empty table leaves its id field blank, while a count shows 0.
        return SqliteCli(databasePath())
            .run(QStringLiteral(
                "SELECT (SELECT group_concat(USER_ID) FROM (SELECT USER_ID FROM USER ORDER BY 1)), "
                "(SELECT group_concat(TEXT_MESSAGE_ID) FROM (SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE ORDER BY 1)), "
                "(SELECT group_concat(ATTACHMENT_ID) FROM (SELECT ATTACHMENT_ID FROM ATTACHMENT ORDER BY 1)), "
                "(SELECT COUNT(*) FROM ATTACHMENT_UPLOAD_TASK) + (SELECT COUNT(*) FROM ATTACHMENT_DOWNLOAD_TASK), "
                "(SELECT group_concat(USER_ID || '@' || ROOM_ID) FROM "
                "(SELECT * FROM USER_TO_ROOM_RELATION ORDER BY 1, 2)), "
                "(SELECT group_concat(ROOM_ID) FROM (SELECT ROOM_ID FROM ROOM ORDER BY 1)), "
                "(SELECT COUNT(*) FROM USER_PICTURE), "
                "(SELECT group_concat(USER_ID) FROM USER_SESSION_SNAPSHOT)"));
    }

    // Waits for every pending deletion timer, each on its own timeout signal.
    void runPendingDeletions()
    {
        // Every spy is attached before the first wait, since waiting on one timer runs the event
        // loop and may let the others fire too. Those already hold a signal and are skipped below;
        // a wait for them would run into the time limit. Without timers the function returns at
        // once.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (QTimer *timer : users()->findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
            spies.push_back(std::make_unique<QSignalSpy>(timer, &QTimer::timeout));
        for (const auto &spy : spies) {
            if (spy->isEmpty()) {
                // The limit of ten seconds is there for a hang; wait() returns as soon as the
                // signal arrives. A failed ASSERT leaves this helper, not the calling test.
                ASSERT_TRUE(spy->wait(10000));
            }
        }
    }

    // Copies the user with another status and a modification time one millisecond later;
    // everything else stays as it was.
    static User withStatus(const User &user, UserStatus status)
    {
        return User(user.userId(), user.userName(), user.passwordHash(), status, user.isAdmin(), user.properties(),
                    user.createdUtcMillis(), user.lastModifiedUtcMillis() + 1);
    }
};

TEST_F(UserEngineCascadeTest, DeletionTakesEverythingOfTheUserInOrderAndTellsWhoSharedARoom)
{
    LogCapture log;
    EventsOfClass<UserDeletedEngineEvent> deleted(&engine());
    const QStringList events = recordEvents([&] { users()->deleteUser(1); });

    // The order is part of the contract: tasks first, then the private room with both its
    // memberships, then the memberships in the public rooms, the picture and the user. Room 30
    // reports one deleted attachment although 502 and 503 were both there, because 502 belongs to
    // user 1 and is counted with the user. User 2 shares room 10 and user 4 room 20, so both are
    // told of either departure. Administrator 3, who is in no room, appears in the last event.
    EXPECT_EQ(events,
              (QStringList{
                  QStringLiteral("upload task deleted 500"),
                  QStringLiteral("download task deleted 501"),
                  QStringLiteral("UserToRoomRelationDeletedEngineEvent[m_userId=1, m_roomId=30, m_usersToNotify={1,2}]"),
                  QStringLiteral("UserToRoomRelationDeletedEngineEvent[m_userId=2, m_roomId=30, m_usersToNotify={1,2}]"),
                  QStringLiteral("RoomDeletedEngineEvent[m_roomId=30, m_deletedAttachmentIds.size()=1, "
                                 "m_usersToNotify={1, 2}]"),
                  QStringLiteral(
                      "UserToRoomRelationDeletedEngineEvent[m_userId=1, m_roomId=10, m_usersToNotify={1,2,4}]"),
                  QStringLiteral(
                      "UserToRoomRelationDeletedEngineEvent[m_userId=1, m_roomId=20, m_usersToNotify={1,2,4}]"),
                  QStringLiteral("UserPictureDeletedEngineEvent[m_userId=1]"),
                  QStringLiteral("UserDeletedEngineEvent[m_userId=1, m_deletedAttachmentIds.size()=3, "
                                 "m_usersToNotify={1,2,3,4}]"),
              }));
    ASSERT_EQ(deleted.size(), 1u);
    // These are the attachments on user 1's own messages. 503 is absent because it hung on user
    // 2's message and went with room 30.
    EXPECT_EQ(deleted.at(0).deletedAttachmentIds(), FlatSet<qint64>(QList<qint64>{500, 501, 502}));
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
    EXPECT_TRUE(log.containsSubstring(QtDebugMsg, QStringLiteral("Starting to delete a user: \"User[")));
    EXPECT_TRUE(log.containsSubstring(QtDebugMsg, QStringLiteral("User deleted successfully: \"User[")));
    EXPECT_TRUE(users()->findUserByUserId(1).isNull());

    // Messages 300 and 301 went with room 30, and 100, 101 and 200 with their author, which leaves
    // 201 and its attachment 600. The public rooms 10 and 20 stay with their other members, and
    // user 4 keeps the session.
    EXPECT_EQ(remainingRows(), QStringLiteral("2,3,4|201|600|0|2@10,4@20|10,20|0|4"));
    // A table that comes to refer to users fails here until the deletion empties it too.
    const QStringList columns = columnsReferringToUsers();
    // Guards the loop below: if the query found no columns, the loop would check nothing and still
    // pass.
    EXPECT_GE(columns.size(), 4) << columns.join(' ').toStdString();
    for (const QString &column : columns)
        EXPECT_EQ(rowsOfUser(column, 1), 0) << column.toStdString();
}

TEST_F(UserEngineCascadeTest, DeletingAMissingUserIsOneCriticalLine)
{
    LogCapture log;
    const QStringList events = recordEvents([&] { users()->deleteUser(9); });
    EXPECT_TRUE(events.isEmpty());
    // Comparing the complete list shows that no "Starting to delete" line precedes the critical
    // one. The inner quotes belong to the logged text.
    EXPECT_EQ(log.texts(), QStringList{QStringLiteral("\"User not found by userId=9.\"")});
}

TEST_F(UserEngineCascadeTest, AFailingStepLeavesEveryRowOfTheUserStored)
{
    // Taken before the foreign table exists, while the user's data is complete, for comparison
    // after the failed deletion.
    const QString before = remainingRows();
    // Another writer adds a table that refers to users and that the deletion does not know.
    SqliteCli(databasePath())
        .run(QStringLiteral("CREATE TABLE USER_NOTE (USER_ID INTEGER NOT NULL REFERENCES USER (USER_ID)); "
                            "INSERT INTO USER_NOTE VALUES (1);"));
    LogCapture log;
    EventsOfClass<UserDeletedEngineEvent> deleted(&engine());
    // The note row still refers to user 1 and its foreign key has no ON DELETE action, so SQLite
    // refuses to remove the user row and the deletion throws.
    EXPECT_THROW(users()->deleteUser(1), StorageException);
    EXPECT_EQ(deleted.size(), 0u);
    // Equal rows mean that the steps before the failing one, such as those on tasks, attachments
    // and room 30, have left no trace either.
    EXPECT_EQ(remainingRows(), before);
    // The engine's own answers must agree with the stored rows after the failure, so they are
    // asked as well as the database.
    EXPECT_FALSE(users()->findUserByUserId(1).isNull());
    EXPECT_EQ(users()->userIdsByRoomId(30), (QList<qint64>{1, 2}));
}

// One sequence of status changes for user 1 and whether the user is gone once the pending timers
// have fired.
struct DeferredRow
{
    const char *name;
    // Statuses set one after the other, all within the delay.
    std::vector<UserStatus::Value> statuses;
    bool isDeleted;
};

void PrintTo(const DeferredRow &row, std::ostream *out)
{
    *out << row.name;
}

class UserDeferredDeletionTest : public UserEngineCascadeTest, public testing::WithParamInterface<DeferredRow>
{
};

TEST_P(UserDeferredDeletionTest, TheStatusWhenTheTimerFiresDecides)
{
    const DeferredRow &row = GetParam();
    // Set before the first status change, so that the deletions requested below wait 5 ms instead
    // of the default second.
    userEngineImpl()->setDeletionDelayMillis(5);
    EventsOfClass<UserDeletedEngineEvent> deleted(&engine());
    LogCapture log;
    // The user is read again for each step, so each update builds on the one before and its
    // modification time rises by one each time.
    for (UserStatus::Value status : row.statuses)
        users()->updateUser(withStatus(users()->findUserByUserId(1), status));
    // Nothing happens before the event loop runs.
    EXPECT_EQ(deleted.size(), 0u);

    runPendingDeletions();

    EXPECT_EQ(deleted.size(), row.isDeleted ? 1u : 0u);
    EXPECT_EQ(users()->findUserByUserId(1).isNull(), row.isDeleted);
    // For the row "twice" this also rules out a second attempt ending in the critical line that
    // deleteUser() logs for a missing user.
    EXPECT_EQ(log.count(QtCriticalMsg), 0) << log.texts(QtCriticalMsg).join('\n').toStdString();
}

// The rows show that a later status cancels the deletion, and that asking twice still produces a
// single deleted event. The last row is the control: a change to Suspended alone deletes nobody.
INSTANTIATE_TEST_SUITE_P(
    Statuses, UserDeferredDeletionTest,
    testing::Values(DeferredRow{"deletionInProgress", {UserStatus::DeletionInProgress}, true},
                    DeferredRow{"thenSuspended", {UserStatus::DeletionInProgress, UserStatus::Suspended}, false},
                    DeferredRow{"thenActive", {UserStatus::DeletionInProgress, UserStatus::Active}, false},
                    DeferredRow{"twice", {UserStatus::DeletionInProgress, UserStatus::DeletionInProgress}, true},
                    DeferredRow{"suspendedOnly", {UserStatus::Suspended}, false}),
    rowName<DeferredRow>);

TEST_F(UserEngineCascadeTest, APendingDeletionIsAPreciseOneSecondSingleShotThatDiesWithTheEngine)
{
    users()->updateUser(withStatus(users()->findUserByUserId(1), UserStatus::DeletionInProgress));
    // The timers are direct children of the user engine. These tests, like runPendingDeletions(),
    // find them that way, so giving them another parent would hide them from both.
    const QList<QTimer *> timers = users()->findChildren<QTimer *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(timers.size(), 1);
    EXPECT_TRUE(timers.at(0)->isActive());
    EXPECT_TRUE(timers.at(0)->isSingleShot());
    EXPECT_EQ(timers.at(0)->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(timers.at(0)->interval(), 1000);
    // Closes the engine with the timer still pending. The user must stay stored with status 2, the
    // value of DeletionInProgress, which is what the next start looks for.
    closeEngine();
    EXPECT_EQ(SqliteCli(databasePath()).run(QStringLiteral("SELECT ACCOUNT_STATUS FROM USER WHERE USER_ID = 1")),
              QStringLiteral("2"));
}

// A process stopped between setting DeletionInProgress and the deletion: the next start deletes the user.
TEST_F(UserEngineCascadeTest, AUserLeftInDeletionIsDeletedAfterTheNextStart)
{
    // The control user: Suspended must survive the restart, so the start has to select by status
    // and not take every user who is not active.
    users()->updateUser(withStatus(users()->findUserByUserId(2), UserStatus::Suspended));
    closeEngine();
    // Written from outside while the engine is closed, so no status update passes through a
    // running engine and nothing but the start can find this user.
    SqliteCli(databasePath()).run(QStringLiteral("UPDATE USER SET ACCOUNT_STATUS = 2 WHERE USER_ID = 1"));

    // There is still time to shorten the delay here, because the start schedules its deletions
    // from the event loop and not while the engine is being set up.
    userEngineImpl()->setDeletionDelayMillis(5);
    EventsOfClass<UserDeletedEngineEvent> deleted(&engine());
    // Nothing is scheduled before the event loop runs.
    EXPECT_TRUE(users()->findChildren<QTimer *>(Qt::FindDirectChildrenOnly).isEmpty());
    finishTurn();
    // One timer for user 1 and none for the suspended user 2.
    EXPECT_EQ(users()->findChildren<QTimer *>(Qt::FindDirectChildrenOnly).size(), 1);
    runPendingDeletions();

    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_TRUE(users()->findUserByUserId(1).isNull());
    EXPECT_FALSE(users()->findUserByUserId(2).isNull());
    // The deletion ran inside the event loop, so the turn is finished before the sqlite3 program
    // reads the file.
    finishTurn();
    EXPECT_EQ(SqliteCli(databasePath()).run(QStringLiteral("SELECT COUNT(*) FROM USER WHERE USER_ID = 1")),
              QStringLiteral("0"));
}

// In the desktop launcher's process the engine never deletes on its own; run by the test below.
TEST_F(UserEngineCascadeTest, NoDeletionIsScheduledUnderAGuiApplication)
{
    // In an ordinary run the variable is unset and the test is skipped, so a skip here is the
    // normal result. The checks run when the child process sets it.
    if (!qEnvironmentVariableIsSet(kGuiApplicationVariable))
        GTEST_SKIP() << "runs in the child process of UserEngineGuiApplicationTest";
    // The same update that starts a timer in the tests above. Here the status must be stored while
    // no timer appears.
    users()->updateUser(withStatus(users()->findUserByUserId(1), UserStatus::DeletionInProgress));
    EXPECT_TRUE(users()->findChildren<QTimer *>(Qt::FindDirectChildrenOnly).isEmpty());
    EXPECT_EQ(users()->findUserByUserId(1).status(), UserStatus::DeletionInProgress);
}

TEST(UserEngineGuiApplicationTest, TheChildProcessUnderAGuiApplicationPasses)
{
    // The text is the full suite and test name, so renaming the test above means changing it here
    // as well.
    expectPassUnderAGuiApplication(
        QStringLiteral("UserEngineCascadeTest.NoDeletionIsScheduledUnderAGuiApplication"), 1);
}

} // namespace
