/*
 * Drives the changing calls of the text message engine and checks three things side by side: the
 * events in their order, the exact log lines and the rows in the database. The test classes share
 * one small set of messages and attachments; in the larger tables a row names a change by an enum
 * value, and a switch in the test class turns it into the call. Recorders are made after the
 * set-up, so that its events and lines stay out of the comparison. Two tests let SQLite refuse a
 * statement by a trigger and expect rows and caches as they were.
 */
#include "AttachmentEngine.h"
#include "LogCapture.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "TextMessageEngineFixture.h"
#include "events/TextMessageDeletedEngineEvent.h"

#include <QDateTime>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Puts a letter for the level before the text, so that one string comparison covers both. Levels
// other than debug, warning and critical come out as "?".
QString levelAndText(const CapturedLogEntry &entry)
{
    const char *level = entry.type == QtDebugMsg ? "D "
        : entry.type == QtWarningMsg             ? "W "
        : entry.type == QtCriticalMsg            ? "C "
                                                 : "? ";
    return QLatin1String(level) + entry.text;
}

// Joins all captured lines in order, so a comparison with one string also fails on an extra,
// missing or swapped line; no lines give an empty string.
QString logLines(const LogCapture &log)
{
    QStringList lines;
    for (const CapturedLogEntry &entry : log.entries())
        lines.append(levelAndText(entry));
    return lines.join(QLatin1Char('\n'));
}

// Room 10: message 100 by user 1 with attachment 6; its replies 101 by user 2 with attachment 7 and 102 by
// user 1 with attachment 8; message 103 by user 2. Room 20: message 200 by user 3. Each attachment has both tasks.
class TextMessageEngineChangesTest : public TextMessageEngineFixture
{
protected:
    void SetUp() override
    {
        // Comes first, because the messages below refer to users and rooms that are not added
        // here.
        TextMessageEngineFixture::SetUp();
        addMessage(message(100, 1, 10));
        addMessage(message(101, 2, 10, 100));
        addMessage(message(102, 1, 10, 100));
        addMessage(message(103, 2, 10));
        addMessage(message(200, 3, 20));
        addAttachment(6, message(100, 1, 10));
        addAttachment(7, message(101, 2, 10, 100));
        addAttachment(8, message(102, 1, 10, 100));
        // Ends the turn of the set-up, so that its rows are not part of the turn in which a test
        // makes its change.
        finishTurn();
    }

    // Maps the reader's user id to the time of reading, as the engine returns it and not as read
    // from the table.
    QMap<qint64, qint64> readTimestampsOf(qint64 textMessageId)
    {
        return textMessages()->findTextMessageByTextMessageId(textMessageId).properties().m_textMessageReadTimestamps;
    }
};

enum class Change {
    CreateWithMissingParent,
    DeleteWithDiscussion,
    DeleteRoom,
    DeleteByUser,
    DeleteIdRange,
    UpdateSameKeys,
    UpdateToAnotherRoom,
    BatchCreateAndUpdate,
    BatchToAnotherRoom,
    BatchEmpty,
    MarkIdsOfTwoRooms,
};

// One change with all that it is expected to emit and log. An empty string means that nothing may
// appear.
struct EventOrderRow
{
    const char *name;
    Change change;
    // Lines joined by line breaks.
    const char *events;
    // In the form of logLines. Some texts stand in quotes because QDebug puts them around a
    // QString but not around a plain character literal.
    const char *log;
};

void PrintTo(const EventOrderRow &row, std::ostream *out)
{
    *out << row.name;
}

class TextMessageEventOrderTest : public TextMessageEngineChangesTest, public testing::WithParamInterface<EventOrderRow>
{
protected:
    // The engine calls return nothing, so "return call" is allowed here and ends the case without
    // a break.
    void change()
    {
        // Same user, room and parent as the stored message 103; the text alone differs, so no key
        // changes.
        TextMessage edited = message(103, 2, 10, 0, QStringLiteral("edited"));
        switch (GetParam().change) {
        case Change::CreateWithMissingParent:
            // Parent 999 does not exist, and yet the message is created without a log line: a
            // missing parent is accepted, unlike a missing user or room.
            return textMessages()->createTextMessage(message(150, 2, 10, 999));
        case Change::DeleteWithDiscussion:
            // Replies go before the message they belong to, and an attachment before its own
            // message: 7 and 101, 8 and 102, then 6 and 100.
            return textMessages()->deleteTextMessage(100);
        case Change::DeleteRoom:
            // Deleting 100 takes its replies 101 and 102 along. When the walk through the room
            // then reaches these two ids they are gone, which gives the two "not found" lines
            // before 103 is deleted.
            return textMessages()->deleteTextMessagesByRoomId(10);
        case Change::DeleteByUser:
            // User 1 wrote 100 and 102. Deleting 100 also removes 101, though user 2 wrote it, and
            // 102, which is then reported as not found when its own turn comes.
            return textMessages()->deleteTextMessagesByUserId(1);
        case Change::DeleteIdRange:
            // Both ends belong to the range: 101 and 103 are deleted. Message 100 lies outside and
            // stays, although its replies go.
            return textMessages()->deleteTextMessagesByRoomIdAndIdRange(10, EntityIdRange(101, 103));
        case Change::UpdateSameKeys:
            return textMessages()->updateTextMessage(edited);
        case Change::UpdateToAnotherRoom:
            // Attachment 6 is moved to room 20 before the message is, and the changed key is
            // logged as a warning.
            return textMessages()->updateTextMessage(message(100, 1, 20));
        case Change::BatchCreateAndUpdate:
            // Four messages, three outcomes: 105 and 104 are new and share one created event, 103
            // exists and is updated after them, and 106 is left out with a log line because user 9
            // does not exist. One bad message does not stop the others.
            return textMessages()->createOrUpdateTextMessages(
                {message(105, 1, 10), edited, message(104, 4, 10, 103), message(106, 9, 10)});
        case Change::BatchToAnotherRoom:
            // The same move as in the single update gives the same two events, but the batch logs
            // no warning about the keys.
            return textMessages()->createOrUpdateTextMessages({message(100, 1, 20)});
        case Change::BatchEmpty:
            return textMessages()->createOrUpdateTextMessages({});
        case Change::MarkIdsOfTwoRooms:
            // Reader 2 is not related to room 20, so 200 is refused with one line, while 100 and
            // 101 of room 10 are marked.
            return textMessages()->setTextMessageReadTimestampsByTextMessageIds(ids({100, 200, 101}), 2);
        }
    }
};

// Compares the complete event text and the complete log, so each row of the table also states what
// must not happen.
TEST_P(TextMessageEventOrderTest, EventsArriveInTheOrderOfTheSteps)
{
    EventRecorder events(&engine());
    LogCapture log;

    change();

    EXPECT_EQ(events.joined(), QLatin1String(GetParam().events));
    EXPECT_EQ(logLines(log), QLatin1String(GetParam().log));
}

// The table fixes the order within a change: attachments before their message, replies before the
// message they answer, created before updated. Code that listens to these events meets them in
// this order, so a changed expectation here means a changed order for the listeners.
INSTANTIATE_TEST_SUITE_P(
    Changes, TextMessageEventOrderTest,
    testing::Values(EventOrderRow{"createWithMissingParent", Change::CreateWithMissingParent, "created 150 new", ""},
                    EventOrderRow{"deleteWithDiscussion", Change::DeleteWithDiscussion,
                                  "attachment deleted 7 of 101\nmessage deleted 101\n"
                                  "attachment deleted 8 of 102\nmessage deleted 102\n"
                                  "attachment deleted 6 of 100\nmessage deleted 100",
                                  ""},
                    EventOrderRow{"deleteRoomMeetsDeletedRepliesAsNotFound", Change::DeleteRoom,
                                  "attachment deleted 7 of 101\nmessage deleted 101\n"
                                  "attachment deleted 8 of 102\nmessage deleted 102\n"
                                  "attachment deleted 6 of 100\nmessage deleted 100\n"
                                  "message deleted 103",
                                  "C \"TextMessage not found by textMessageId=101.\"\n"
                                  "C \"TextMessage not found by textMessageId=102.\""},
                    EventOrderRow{"deleteByUserTakesOtherAuthorsReplies", Change::DeleteByUser,
                                  "attachment deleted 7 of 101\nmessage deleted 101\n"
                                  "attachment deleted 8 of 102\nmessage deleted 102\n"
                                  "attachment deleted 6 of 100\nmessage deleted 100",
                                  "C \"TextMessage not found by textMessageId=102.\""},
                    EventOrderRow{"deleteIdRange", Change::DeleteIdRange,
                                  "attachment deleted 7 of 101\nmessage deleted 101\n"
                                  "attachment deleted 8 of 102\nmessage deleted 102\n"
                                  "message deleted 103",
                                  ""},
                    EventOrderRow{"updateSameKeys", Change::UpdateSameKeys, "updated 103 was 103", ""},
                    EventOrderRow{"updateToAnotherRoomMovesTheAttachmentFirst", Change::UpdateToAnotherRoom,
                                  "attachment updated 6 of 100 in 20\nupdated 100 was 100",
                                  "W TextMessage database keys or parent changed"},
                    EventOrderRow{"batchOneCreatedThenOneUpdated", Change::BatchCreateAndUpdate,
                                  "created 104,105\nupdated 103 was 103", "C \"User not found by userId=9.\""},
                    EventOrderRow{"batchToAnotherRoomWithoutWarning", Change::BatchToAnotherRoom,
                                  "attachment updated 6 of 100 in 20\nupdated 100 was 100", ""},
                    EventOrderRow{"batchEmpty", Change::BatchEmpty, "", ""},
                    EventOrderRow{
                        "markIdsOfTwoRoomsKeepsTheReadersRoom", Change::MarkIdsOfTwoRooms,
                        "local item 100,101\nmarked as read by 2",
                        "C Cannot set read timestamp because the reader is not related to the room in which the text "
                        "message is located."}),
    rowName<EventOrderRow>);

enum class Refused {
    CreateExistingId,
    CreateMissingUser,
    CreateMissingRoom,
    CreateMissingUserAndRoom,
    CreateExistingIdOfMissingUser,
    CreateNewInMissingRoom,
    UpdateMissing,
    UpdateToMissingRoom,
    UpdateToMissingUser,
    BatchToMissingRoom,
    BatchNewOfMissingUser,
    DeleteMissing,
    ReadTimeInForeignRoom,
    ReadTimeOfMissingMessage,
    MarkUnreadInForeignRoom,
};

// One refused call and the exact lines it logs; that no event comes and no row changes holds for
// all rows and is checked in the test itself.
struct RefusalRow
{
    const char *name;
    Refused refused;
    const char *log;
};

void PrintTo(const RefusalRow &row, std::ostream *out)
{
    *out << row.name;
}

class TextMessageRefusalTest : public TextMessageEngineChangesTest, public testing::WithParamInterface<RefusalRow>
{
protected:
    // Each call here breaks at least one precondition of the engine. None of them may throw, since
    // the test calls this without expecting an exception.
    void refuse()
    {
        switch (GetParam().refused) {
        case Refused::CreateExistingId:
            // The id is taken; the other author and text must not overwrite the stored message.
            return textMessages()->createTextMessage(message(100, 2, 10, 0, QStringLiteral("other")));
        case Refused::CreateMissingUser:
            return textMessages()->createTextMessage(message(150, 9, 10));
        case Refused::CreateMissingRoom:
            return textMessages()->createTextMessage(message(150, 1, 99));
        case Refused::CreateMissingUserAndRoom:
            // User and room are both missing and the log names the user, so the user is checked
            // before the room.
            return textMessages()->createTextMessage(message(150, 9, 99));
        case Refused::CreateExistingIdOfMissingUser:
            // Id 100 is taken, and user and room are missing as well. The log names the id, so
            // that check comes before the other two.
            return textMessages()->createTextMessage(message(100, 9, 99));
        case Refused::CreateNewInMissingRoom:
            // This call returns the new id, so it cannot stand in a return statement of a void
            // method like the others.
            textMessages()->createNewTextMessage(1, 99, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                                 QStringLiteral("hi"), TextMessageProperties());
            return;
        case Refused::UpdateMissing:
            return textMessages()->updateTextMessage(message(150, 1, 10));
        case Refused::UpdateToMissingRoom:
            // The warning about changed keys is logged before the room is found missing, so its
            // line shows that a move was tried, not that it took place. The replies of 100 must
            // survive the refusal.
            return textMessages()->updateTextMessage(message(100, 1, 99));
        case Refused::UpdateToMissingUser:
            return textMessages()->updateTextMessage(message(100, 9, 10));
        case Refused::BatchToMissingRoom:
            // No warning in the batch: the missing room gives the one line there is.
            return textMessages()->createOrUpdateTextMessages({message(100, 1, 99)});
        case Refused::BatchNewOfMissingUser:
            return textMessages()->createOrUpdateTextMessages({message(150, 9, 10)});
        case Refused::DeleteMissing:
            return textMessages()->deleteTextMessage(999);
        case Refused::ReadTimeInForeignRoom:
            // Pairs of message id and read time. Message 200 exists, but in a room to which reader
            // 2 is not related.
            return textMessages()->setTextMessageReadTimestamp(2, {{200, 5000}});
        case Refused::ReadTimeOfMissingMessage:
            return textMessages()->setTextMessageReadTimestamp(2, {{999, 5000}});
        case Refused::MarkUnreadInForeignRoom:
            return textMessages()->setReadTimestampsForUnreadTextMessagesInRoom(20, 2);
        }
    }
};

TEST_P(TextMessageRefusalTest, ExactLinesNoEventNothingStored)
{
    // Taken before the recorders are made, so that reading the rows cannot add to what is
    // compared.
    const QString before = allStoredRows();
    EventRecorder events(&engine());
    LogCapture log;

    refuse();

    EXPECT_EQ(logLines(log), QLatin1String(GetParam().log));
    EXPECT_EQ(events.joined(), QString());
    log.clear();
    // Compares the rows as a whole, so a leftover in a table other than that of the messages would
    // show too.
    EXPECT_EQ(allStoredRows(), before);
}

// Read together, the create rows fix the order of the checks: existing id, then user, then room.
// The debug line "doCreateTextMessage failed" follows a refused single creation but not a refused
// batch.
INSTANTIATE_TEST_SUITE_P(
    Refusals, TextMessageRefusalTest,
    testing::Values(
        RefusalRow{"createExistingId", Refused::CreateExistingId,
                   "C \"TextMessage already exists with textMessageId=100.\"\nD doCreateTextMessage failed"},
        RefusalRow{"createMissingUser", Refused::CreateMissingUser,
                   "C \"User not found by userId=9.\"\nD doCreateTextMessage failed"},
        RefusalRow{"createMissingRoom", Refused::CreateMissingRoom,
                   "C \"Room not found by roomId=99.\"\nD doCreateTextMessage failed"},
        RefusalRow{"createMissingUserAndRoomNamesTheUser", Refused::CreateMissingUserAndRoom,
                   "C \"User not found by userId=9.\"\nD doCreateTextMessage failed"},
        RefusalRow{"createExistingIdOfMissingUserNamesTheId", Refused::CreateExistingIdOfMissingUser,
                   "C \"TextMessage already exists with textMessageId=100.\"\nD doCreateTextMessage failed"},
        RefusalRow{"createNewInMissingRoom", Refused::CreateNewInMissingRoom,
                   "C \"Room not found by roomId=99.\"\nD doCreateTextMessage failed"},
        RefusalRow{"updateMissing", Refused::UpdateMissing, "C \"TextMessage not found by textMessageId=150.\""},
        RefusalRow{"updateToMissingRoomKeepsTheDiscussion", Refused::UpdateToMissingRoom,
                   "W TextMessage database keys or parent changed\nC \"Room not found by roomId=99.\""},
        RefusalRow{"updateToMissingUser", Refused::UpdateToMissingUser,
                   "W TextMessage database keys or parent changed\nC \"User not found by userId=9.\""},
        RefusalRow{"batchToMissingRoomKeepsTheDiscussion", Refused::BatchToMissingRoom,
                   "C \"Room not found by roomId=99.\""},
        RefusalRow{"batchNewOfMissingUser", Refused::BatchNewOfMissingUser, "C \"User not found by userId=9.\""},
        RefusalRow{"deleteMissing", Refused::DeleteMissing, "C \"TextMessage not found by textMessageId=999.\""},
        RefusalRow{"readTimeInForeignRoom", Refused::ReadTimeInForeignRoom,
                   "C Cannot set read timestamp because the reader is not related to the room in which the text "
                   "message is located."},
        RefusalRow{"readTimeOfMissingMessage", Refused::ReadTimeOfMissingMessage,
                   "C \"TextMessage not found by textMessageId=999.\""},
        RefusalRow{"markUnreadInForeignRoom", Refused::MarkUnreadInForeignRoom,
                   "C Cannot set read timestamp because the reader is not related to the room in which the text "
                   "message is located."}),
    rowName<RefusalRow>);

TEST_F(TextMessageEngineChangesTest, CreateNewKeepsOnlyTheAuthorsReadTimeAndAlwaysUsesUpAnId)
{
    EventRecorder events(&engine());
    TextMessageProperties properties;
    // Read times of users 2 and 3 are handed in with the new message; they have to be dropped and
    // replaced by one entry for author 1.
    properties.m_textMessageReadTimestamps.insert(2, 5);
    properties.m_textMessageReadTimestamps.insert(3, 6);
    // The engine takes the creation time from the clock, so it can only be pinned between two
    // readings taken around the call.
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    const qint64 id = textMessages()->createNewTextMessage(1, 10, 100, TextMessageType::Regular,
                                                           TextMarkupType::TextPlain, QStringLiteral("hi"), properties);
    const qint64 end = QDateTime::currentMSecsSinceEpoch();

    const TextMessage stored = textMessages()->findTextMessageByTextMessageId(id);
    // The checks below mean nothing for a null message, so the test stops here if none was stored.
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored.parentTextMessageId(), 100);
    EXPECT_EQ(stored.text(), QStringLiteral("hi"));
    EXPECT_GE(stored.createdUtcMillis(), start);
    EXPECT_LE(stored.createdUtcMillis(), end);
    EXPECT_EQ(stored.lastModifiedUtcMillis(), stored.createdUtcMillis());
    EXPECT_EQ(stored.properties().m_textMessageReadTimestamps.keys(), QList<qint64>{1});
    // The author counts as having read the message at the very moment of its creation.
    EXPECT_EQ(stored.properties().m_textMessageReadTimestamps.value(1), stored.createdUtcMillis());
    EXPECT_EQ(events.joined(), QStringLiteral("created %1 new").arg(id));
    EXPECT_EQ(
        storedRows(QStringLiteral("SELECT USER_ID, ROOM_ID FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = %1").arg(id)),
        QStringLiteral("1|10"));

    LogCapture log;
    // Room 99 does not exist. The call still returns an id, though no message is stored under it.
    const qint64 refused = textMessages()->createNewTextMessage(1, 99, 0, TextMessageType::Regular,
                                                                TextMarkupType::TextPlain, QString(), properties);
    const qint64 refusedAgain = textMessages()->createNewTextMessage(9, 10, 0, TextMessageType::Regular,
                                                                     TextMarkupType::TextPlain, QString(), properties);
    EXPECT_NE(refused, id);
    // The three ids differ pairwise: an id returned by a refused creation is used up and not given
    // to the next message.
    EXPECT_NE(refusedAgain, refused);
    EXPECT_NE(refusedAgain, id);
    EXPECT_TRUE(textMessages()->findTextMessageByTextMessageId(refused).isNull());
    EXPECT_TRUE(textMessages()->findTextMessageByTextMessageId(refusedAgain).isNull());
    // Still the single line from the first creation, so the two refused calls raised no event.
    EXPECT_EQ(events.lines().size(), 1);
}

// Describes how message 100 gets a new room or a new parent, through the single update or the
// batch, and what the tables hold afterwards.
struct ChangedKeysRow
{
    const char *name;
    bool inBatch;
    qint64 roomId;
    qint64 parentTextMessageId;
    const char *events;
    // The rows of messages and attachments after the change.
    const char *rows;
};

void PrintTo(const ChangedKeysRow &row, std::ostream *out)
{
    *out << row.name;
}

class TextMessageChangedKeysTest : public TextMessageEngineChangesTest,
                                   public testing::WithParamInterface<ChangedKeysRow>
{
};

// A changed room or parent must update the row of message 100 where it is. Were the message
// deleted and inserted again, its replies, its attachment or the tasks could be lost on the way,
// so all of these are compared.
TEST_P(TextMessageChangedKeysTest, TheRowChangesInPlaceAndNothingIsDeleted)
{
    const ChangedKeysRow &row = GetParam();
    // Counts the upload and download tasks together beforehand; the same sum is expected after the
    // change, as no attachment may lose its tasks.
    const qint64 taskRowsBefore = SqliteCli(databasePath()).count(QStringLiteral("ATTACHMENT_UPLOAD_TASK")) +
        SqliteCli(databasePath()).count(QStringLiteral("ATTACHMENT_DOWNLOAD_TASK"));
    const TextMessage changed = message(100, 1, row.roomId, row.parentTextMessageId, QStringLiteral("moved"));
    EventRecorder events(&engine());
    LogCapture log;

    if (row.inBatch)
        textMessages()->createOrUpdateTextMessages({changed});
    else
        textMessages()->updateTextMessage(changed);

    EXPECT_EQ(events.joined(), QLatin1String(row.events));
    // The single update warns about the changed keys and the batch does not; this is the one
    // difference in the log between the two ways.
    EXPECT_EQ(log.texts(QtWarningMsg),
              row.inBatch ? QStringList() : QStringList{QStringLiteral("TextMessage database keys or parent changed")});
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
    // Messages are tagged 'm' and attachments 'a', and sorting by tag and id puts the attachments
    // first. For an attachment the fourth column is its message, for a message its parent.
    EXPECT_EQ(storedRows(
                  QStringLiteral("SELECT 'm', TEXT_MESSAGE_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, TEXT_MESSAGE_TEXT FROM "
                                 "TEXT_MESSAGE UNION ALL SELECT 'a', ATTACHMENT_ID, ROOM_ID, TEXT_MESSAGE_ID, "
                                 "FILE_NAME FROM ATTACHMENT ORDER BY 1, 2")),
              QLatin1String(row.rows));
    EXPECT_EQ(SqliteCli(databasePath()).count(QStringLiteral("ATTACHMENT_UPLOAD_TASK")) +
                  SqliteCli(databasePath()).count(QStringLiteral("ATTACHMENT_DOWNLOAD_TASK")),
              taskRowsBefore);
    EXPECT_EQ(textMessages()->findTextMessageByTextMessageId(100), changed);
    // Message 100 must also be listed under the room it now has, so a map kept per room has to
    // follow the move.
    EXPECT_EQ(textMessages()->textMessageIdToLastModifiedMap(row.roomId).contains(100), true);
}

// After a move to room 20 the replies stay behind: "m|101|10|100" is still in room 10 with 100 as
// parent, while attachment 6 follows its message. With a new parent in the same room the
// attachment has nothing to change, so the message event stands alone.
INSTANTIATE_TEST_SUITE_P(
    ChangedKeys, TextMessageChangedKeysTest,
    testing::Values(ChangedKeysRow{"updateToAnotherRoom", false, 20, 0,
                                   "attachment updated 6 of 100 in 20\nupdated 100 was 100",
                                   "a|6|20|100|file6\na|7|10|101|file7\na|8|10|102|file8\n"
                                   "m|100|20|0|moved\nm|101|10|100|text\nm|102|10|100|text\nm|103|10|0|text\n"
                                   "m|200|20|0|text"},
                    ChangedKeysRow{"batchToAnotherRoom", true, 20, 0,
                                   "attachment updated 6 of 100 in 20\nupdated 100 was 100",
                                   "a|6|20|100|file6\na|7|10|101|file7\na|8|10|102|file8\n"
                                   "m|100|20|0|moved\nm|101|10|100|text\nm|102|10|100|text\nm|103|10|0|text\n"
                                   "m|200|20|0|text"},
                    ChangedKeysRow{"updateToAnotherParent", false, 10, 103, "updated 100 was 100",
                                   "a|6|10|100|file6\na|7|10|101|file7\na|8|10|102|file8\n"
                                   "m|100|10|103|moved\nm|101|10|100|text\nm|102|10|100|text\nm|103|10|0|text\n"
                                   "m|200|20|0|text"}),
    rowName<ChangedKeysRow>);

// Named cases and not numbers, because the time an hour ahead can be computed only when the test
// runs.
enum class ReadTime { HourAhead, Negative, Zero, Past };

struct ReadTimeRow
{
    const char *name;
    ReadTime readTime;
};

void PrintTo(const ReadTimeRow &row, std::ostream *out)
{
    *out << row.name;
}

class TextMessageReadTimeTest : public TextMessageEngineChangesTest, public testing::WithParamInterface<ReadTimeRow>
{
};

// A read time is pulled into the range from zero to the present: -5 becomes 0, while 0 and 1234
// are kept, and a time an hour ahead becomes the moment of the call.
TEST_P(TextMessageReadTimeTest, StoredReadTimeLiesBetweenZeroAndNow)
{
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    const qint64 given = GetParam().readTime == ReadTime::HourAhead ? start + kHourMillis
        : GetParam().readTime == ReadTime::Negative                 ? -5
        : GetParam().readTime == ReadTime::Zero                     ? 0
                                                                    : 1234;
    EventRecorder events(&engine());

    textMessages()->setTextMessageReadTimestamp(2, {{103, given}});
    const qint64 end = QDateTime::currentMSecsSinceEpoch();

    const TextMessage stored = textMessages()->findTextMessageByTextMessageId(103);
    // The default of -1 tells a missing entry from a stored zero, which two of the cases expect.
    const qint64 readTime = stored.properties().m_textMessageReadTimestamps.value(2, -1);
    if (GetParam().readTime == ReadTime::HourAhead) {
        // The clock is read inside the engine, so the clipped time is checked against the readings
        // before and after the call.
        EXPECT_GE(readTime, start);
        EXPECT_LE(readTime, end);
    } else {
        EXPECT_EQ(readTime, std::max<qint64>(given, 0));
    }
    // Marking a message as read also counts as modifying it, even when the read time itself is
    // zero or lies in the past.
    EXPECT_GE(stored.lastModifiedUtcMillis(), start);
    EXPECT_LE(stored.lastModifiedUtcMillis(), end);
    EXPECT_EQ(events.joined(), QStringLiteral("updated 103 was 103"));
    EXPECT_EQ(
        storedRows(QStringLiteral("SELECT LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = 103")),
        QString::number(stored.lastModifiedUtcMillis()));
}

INSTANTIATE_TEST_SUITE_P(ReadTimes, TextMessageReadTimeTest,
                         testing::Values(ReadTimeRow{"hourAheadIsNow", ReadTime::HourAhead},
                                         ReadTimeRow{"negativeIsZero", ReadTime::Negative},
                                         ReadTimeRow{"zeroStaysZero", ReadTime::Zero},
                                         ReadTimeRow{"pastIsKept", ReadTime::Past}),
                         rowName<ReadTimeRow>);

TEST_F(TextMessageEngineChangesTest, ReadTimesOfMixedRoomsStoreTheMembersOnesInOneEvent)
{
    // Reader 1 gets a time before the recorder exists; it must still be there after reader 2 adds
    // one to the same message.
    textMessages()->setTextMessageReadTimestamp(1, {{100, 700}});
    EventRecorder events(&engine());
    LogCapture log;

    // Of the four, 100 and 103 lie in room 10 and are stored. 200 is in a foreign room and 999
    // does not exist, which makes the two critical lines. The two good ones share one event and
    // are not held back by the bad ones.
    textMessages()->setTextMessageReadTimestamp(2, {{100, 500}, {200, 600}, {999, 650}, {103, 800}});

    EXPECT_EQ(events.joined(), QStringLiteral("updated 100,103 was 100,103"));
    EXPECT_EQ(log.count(QtCriticalMsg), 2);
    EXPECT_EQ(readTimestampsOf(100), (QMap<qint64, qint64>{{1, 700}, {2, 500}}));
    EXPECT_EQ(readTimestampsOf(103), (QMap<qint64, qint64>{{2, 800}}));
    EXPECT_TRUE(readTimestampsOf(200).isEmpty());
}

TEST_F(TextMessageEngineChangesTest, MarkingIdsLeavesMessagesOfForeignRoomsUnread)
{
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    LogCapture log;

    textMessages()->setTextMessageReadTimestampsByTextMessageIds(ids({100, 200, 999}), 2);

    // The one line is for 200, in the foreign room. The missing 999 is passed over silently here,
    // while setTextMessageReadTimestamp logs a line for it.
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    EXPECT_GE(readTimestampsOf(100).value(2, -1), start);
    EXPECT_TRUE(readTimestampsOf(200).isEmpty());
    // The read marks of the call are kept in a single row of local data.
    EXPECT_EQ(storedRows(QStringLiteral("SELECT COUNT(*) FROM LOCAL_DATA_ITEM")), QStringLiteral("1"));
}

TEST_F(TextMessageEngineChangesTest, MarkingARoomAnnouncesEvenWhenNothingWasUnread)
{
    textMessages()->setReadTimestampsForUnreadTextMessagesInRoom(20, 1);
    EXPECT_GT(readTimestampsOf(200).value(1, -1), 0);
    EventRecorder events(&engine());

    // The first call has left nothing unread in room 20. The second still announces the room as
    // read, and the event text holds no line for a local item, as there was no message to mark.
    textMessages()->setReadTimestampsForUnreadTextMessagesInRoom(20, 1);

    EXPECT_EQ(events.joined(), QStringLiteral("marked as read by 1"));
}

TEST_F(TextMessageEngineChangesTest, ADeletionRefusedByTheDatabaseLeavesTheWholeDiscussion)
{
    // SqliteCli changes the database file from outside the engine, so the engine's turn is
    // finished before the trigger is made.
    finishTurn();
    // Replies are deleted first, so 101 and 102 with their attachments are already gone when the
    // trigger refuses message 100. The failure thus comes at the last step, where the most has to
    // be taken back.
    SqliteCli(databasePath())
        .run(QStringLiteral("CREATE TRIGGER REFUSE_TOP_MESSAGE BEFORE DELETE ON TEXT_MESSAGE WHEN "
                            "OLD.TEXT_MESSAGE_ID = 100 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    const QString before = allStoredRows();
    EventRecorder events(&engine());
    LogCapture log;

    EXPECT_THROW(textMessages()->deleteTextMessage(100), StorageException);

    EXPECT_EQ(allStoredRows(), before);
    // Rows rolled back are not enough: the engine's own view has to show the replies, the
    // discussion and the three attachments again as well.
    EXPECT_FALSE(textMessages()->findTextMessageByTextMessageId(101).isNull());
    EXPECT_EQ(textMessages()->discussionTextMessageIds(100), ids({101, 102}));
    EXPECT_EQ(engine().attachmentEngine()->attachmentCount(), 3);
}

TEST_F(TextMessageEngineChangesTest, AManyMessageRoomDeletionLeavesCachesThatAgreeWithTheTable)
{
    // Many messages deleted one by one through loaded caches, in discussions of one reply each.
    for (qint64 id = 1000; id < 2200; id += 2) {
        // The ids here are even, so id % 4 is 0 or 2 and the authors alternate between users 1 and
        // 3.
        addMessage(message(id, 1 + id % 4, 10));
        addMessage(message(id + 1, 2, 10, id));
    }
    finishTurn();
    // The loop makes 600 pairs, so 1200 messages, and the set-up put four into room 10. Asking
    // here also loads the maps before the deletion, which then has to keep them right.
    ASSERT_EQ(textMessages()->textMessageIdToLastModifiedMap(10).size(), 1204);
    ASSERT_EQ(textMessages()->discussionTextMessageIds(1000), ids({1001}));
    EventsOfClass<TextMessageDeletedEngineEvent> deleted(&engine());
    LogCapture log;

    textMessages()->deleteTextMessagesByRoomId(10);

    EXPECT_EQ(deleted.size(), 1204u);
    // One "not found" line for each reply that went with its parent earlier in the walk: 600 from
    // the loop, and 101 and 102.
    EXPECT_EQ(log.count(QtCriticalMsg), 602);
    EXPECT_TRUE(textMessages()->textMessageIdToLastModifiedMap(10).isEmpty());
    EXPECT_TRUE(textMessages()->discussionChartByRoomId(10).topLevelTextMessageIds().isEmpty());
    EXPECT_TRUE(textMessages()->findTextMessageByTextMessageId(1001).isNull());
    EXPECT_TRUE(textMessages()->selectUserIdsWhoCreatedTextMessagesInRoom(10).isEmpty());
    // The message in room 20 must come through unchanged, both in the engine and, below, as the
    // last row of the table.
    EXPECT_EQ(textMessages()->findTextMessageByTextMessageId(200), message(200, 3, 20));
    EXPECT_EQ(storedRows(QStringLiteral("SELECT GROUP_CONCAT(TEXT_MESSAGE_ID) FROM TEXT_MESSAGE")),
              QStringLiteral("200"));
    EXPECT_EQ(storedRows(QStringLiteral("SELECT COUNT(*) FROM ATTACHMENT")), QStringLiteral("0"));
}

// A discussion of unusual shape, built before one of its messages is deleted, and the events this
// deletion should give.
struct OddDiscussionRow
{
    const char *name;
    // Messages of user 2 in room 10, as "id:parent" separated by blanks.
    const char *added;
    qint64 deletedId;
    const char *events;
};

void PrintTo(const OddDiscussionRow &row, std::ostream *out)
{
    *out << row.name;
}

class TextMessageOddDiscussionTest : public TextMessageEngineChangesTest,
                                     public testing::WithParamInterface<OddDiscussionRow>
{
};

TEST_P(TextMessageOddDiscussionTest, EveryMessageFiledBelowGoesOnceAndFirst)
{
    // "104:101 105:104" files 104 below 101 and 105 below 104. The parent need not exist yet when
    // a message is added, as "111:112 112:111" shows.
    for (const QString &pair : QString::fromLatin1(GetParam().added).split(QLatin1Char(' '))) {
        const QStringList idAndParent = pair.split(QLatin1Char(':'));
        addMessage(message(idAndParent.at(0).toLongLong(), 2, 10, idAndParent.at(1).toLongLong()));
    }
    finishTurn();
    EventRecorder events(&engine());
    LogCapture log;

    textMessages()->deleteTextMessage(GetParam().deletedId);

    EXPECT_EQ(events.joined(), QLatin1String(GetParam().events));
    // On failure the captured lines are printed, since the count alone would not tell what was
    // logged.
    EXPECT_EQ(log.count(), 0) << logLines(log).toStdString();
    EXPECT_TRUE(textMessages()->findTextMessageByTextMessageId(GetParam().deletedId).isNull());
}

// Deleting 100 goes down 101, 104 and 105 first, so 105 leaves before 104 and 104 before 101; then
// come 102 and 100. A message that is its own parent goes once. With 111 and 112 below each other,
// deleting 111 takes 112 first and must not come back to 111 a second time.
INSTANTIATE_TEST_SUITE_P(OddDiscussions, TextMessageOddDiscussionTest,
                         testing::Values(OddDiscussionRow{"repliesToRepliesGoDeepestFirst", "104:101 105:104", 100,
                                                          "message deleted 105\nmessage deleted 104\n"
                                                          "attachment deleted 7 of 101\nmessage deleted 101\n"
                                                          "attachment deleted 8 of 102\nmessage deleted 102\n"
                                                          "attachment deleted 6 of 100\nmessage deleted 100"},
                                         OddDiscussionRow{"filedUnderItself", "110:110", 110, "message deleted 110"},
                                         OddDiscussionRow{"twoFiledUnderEachOther", "111:112 112:111", 111,
                                                          "message deleted 112\nmessage deleted 111"}),
                         rowName<OddDiscussionRow>);

TEST_F(TextMessageEngineChangesTest, ALongChainOfRepliesIsDeletedWithoutDeepRecursion)
{
    constexpr qint64 kChainLength = 3000;
    // Message 5000 answers 100 and each later one answers the message before it, so the chain ends
    // at 7999 and is 3000 replies deep. A method calling itself for each level would need as many
    // stack frames.
    for (qint64 id = 5000; id < 5000 + kChainLength; ++id)
        addMessage(message(id, 2, 10, id == 5000 ? 100 : id - 1));
    finishTurn();
    EventsOfClass<TextMessageDeletedEngineEvent> deleted(&engine());

    textMessages()->deleteTextMessage(100);

    // The chain of 3000, its top message 100 and the two replies from the set-up, 101 and 102.
    ASSERT_EQ(deleted.size(), std::size_t(kChainLength + 3));
    // 101 and 102 come first, being lower ids under 100; then the chain from its far end.
    EXPECT_EQ(deleted.at(2).deletedTextMessage().textMessageId(), 5000 + kChainLength - 1);
    // Places 0 and 1 belong to 101 and 102, so the chain fills places 2 to 3001 and its first
    // message, 5000, stands at kChainLength + 1.
    EXPECT_EQ(deleted.at(kChainLength + 1).deletedTextMessage().textMessageId(), 5000);
    EXPECT_EQ(deleted.events().back().deletedTextMessage().textMessageId(), 100);
    // Message 103 shares the room but not the discussion, and 200 lies in another room, so both
    // remain.
    EXPECT_EQ(storedRows(QStringLiteral("SELECT GROUP_CONCAT(TEXT_MESSAGE_ID) FROM TEXT_MESSAGE")),
              QStringLiteral("103,200"));
}

TEST_F(TextMessageEngineChangesTest, ABatchRefusedByTheDatabaseHalfwayLeavesEveryRow)
{
    finishTurn();
    // Fires on the insertion of 152 alone, so 151 is let through and the batch fails at one of its
    // two new messages.
    SqliteCli(databasePath())
        .run(QStringLiteral("CREATE TRIGGER REFUSE_THIRD_MESSAGE BEFORE INSERT ON TEXT_MESSAGE WHEN "
                            "NEW.TEXT_MESSAGE_ID = 152 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    const QString before = allStoredRows();
    LogCapture log;

    // Mixes two insertions, a move to another room and a change of text. None of them may remain
    // once 152 is refused.
    EXPECT_THROW(textMessages()->createOrUpdateTextMessages({message(151, 1, 10), message(100, 1, 20),
                                                             message(103, 2, 10, 0, QStringLiteral("edited")),
                                                             message(152, 1, 10)}),
                 StorageException);

    EXPECT_EQ(allStoredRows(), before);
    // The engine must forget what it took up during the failed batch: 151 is unknown again, and
    // message 100 and its attachment 6 are back in room 10.
    EXPECT_TRUE(textMessages()->findTextMessageByTextMessageId(151).isNull());
    EXPECT_EQ(textMessages()->findTextMessageByTextMessageId(100).roomId(), 10);
    EXPECT_EQ(engine().attachmentEngine()->findAttachmentByAttachmentId(6).roomId(), 10);
}

} // namespace
