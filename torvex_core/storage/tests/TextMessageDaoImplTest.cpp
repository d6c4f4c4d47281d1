/*
 * Checks message storage through the TextMessageDao interface against an SQLite database reached
 * by its file path. A test adds users and rooms first, inserts messages built by the fixture's
 * helpers, then compares whole objects, id lists or raw columns with expected values. Where
 * SqliteCli reads or changes the same database, finishTurn() comes between the DAO's writes and
 * that access. Paging, issue charts and interrupted scans run as tables of rows, each row holding
 * the call or filter to try, on fixtures derived from the common one. Page hashes are compared
 * with a separate computation in Python.
 */
#include "storage_impl/TextMessageDaoImpl.h"

#include "LogCapture.h"
#include "RowName.h"
#include "ScanInterrupter.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "StorageFixture.h"
#include "dao/AttachmentDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserToRoomRelationDao.h"

#include <QCryptographicHash>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Keeps the set's own iteration order, so comparing the result with a list checks the order of the
// messages as well as which ones are there.
QList<qint64> idsOf(const TextMessageSet &set)
{
    QList<qint64> ids;
    for (const TextMessage &textMessage : set)
        ids.append(textMessage.textMessageId());
    return ids;
}

class TextMessageDaoImplTest : public StorageFixture
{
protected:
    TextMessageDao *dao() { return storage().textMessageDao(); }
    SqliteCli cli() const { return SqliteCli(databasePath()); }

    // Users 1 to 3, rooms 1 to 3.
    void addUsersAndRooms()
    {
        // The rooms have to exist before messages are inserted: an insert naming room 99 is
        // refused in KeysAndReferencesAreEnforced.
        addUsers({1, 2, 3});
        addRooms({1, 2, 3});
    }

    // Derives the text and both times from the id, so expected values can be worked out by hand:
    // message 3 has the text "Message 3", was created at 300 and last modified at 1003. A
    // createdUtcMillis of 0 selects the derived time, so a message created at 0 can't be built
    // here.
    static TextMessage message(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentTextMessageId = 0,
                               TextMessageType type = TextMessageType::Regular,
                               const TextMessageProperties &properties = {}, qint64 createdUtcMillis = 0)
    {
        return TextMessage(textMessageId, userId, roomId, parentTextMessageId, type, TextMarkupType::TextPlain,
                           QStringLiteral("Message %1").arg(textMessageId), properties,
                           createdUtcMillis ? createdUtcMillis : 100 * textMessageId, 1000 + textMessageId);
    }
    // The map goes from the reader's user id to the time of reading; users left out of it count as
    // not having read the message.
    static TextMessageProperties readBy(const QMap<qint64, qint64> &readers)
    {
        TextMessageProperties properties;
        for (auto reader = readers.cbegin(); reader != readers.cend(); ++reader)
            properties.m_textMessageReadTimestamps.insert(reader.key(), reader.value());
        return properties;
    }
    // Fills the issue fields whatever the message's type, which lets the chart test put them on
    // Regular and Meeting messages too.
    static TextMessageProperties issue(IssueStatus status, const QList<qint64> &assignees)
    {
        TextMessageProperties properties;
        properties.m_issueStatus = status;
        properties.m_issueAssignees = assignees;
        return properties;
    }
    // Looks the message up again on each call, so the result reflects what is stored after the
    // preceding write.
    TextMessageReadTimestamps readersOf(qint64 textMessageId)
    {
        return dao()->findTextMessageByTextMessageId(textMessageId).properties().m_textMessageReadTimestamps;
    }
};

TEST_F(TextMessageDaoImplTest, RoundTripsTextsAndPropertiesAndStoresTheTextAsUtf8Bytes)
{
    addUsersAndRooms();
    // Fills read times, assignees, priority and a reaction together, so that losing one of them in
    // storage shows up in the comparisons below.
    TextMessageProperties properties = readBy({{1, 111}, {2, 222}});
    properties.m_issueAssignees = {3, 1};
    properties.m_priority = TextMessagePriority::High;
    properties.m_userReactions.setUserReaction(2, QStringLiteral("👍"), 5000);
    const TextMessage withText(1, 1, 1, 0, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                               QStringLiteral("Grüße, 世界 🚀"), properties, 10, 20);
    // The text is a null QString, not an empty one; it has to be stored as SQL NULL and come back
    // as null.
    const TextMessage withoutText(2, 2, 1, 1, TextMessageType::Regular, TextMarkupType::TextPlain, QString(), {}, 30, 40);
    dao()->insertTextMessage(withText);
    dao()->insertTextMessage(withoutText);
    finishTurn();

    // Pins the stored form: Issue is 256, Regular 0, Markdown 3 and plain text 1. typeof tells a
    // blob from NULL, and SQLite's hex() of NULL is an empty string, which is why the second row
    // has nothing between "null" and 30.
    EXPECT_EQ(cli().run("SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, TEXT_MESSAGE_TYPE, "
                        "TEXT_MARKUP_TYPE, typeof(TEXT_MESSAGE_TEXT), hex(TEXT_MESSAGE_TEXT), CREATED_UTC_MILLIS, "
                        "LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE ORDER BY 1"),
              "1|1|1|0|256|3|blob|" + QString::fromLatin1(withText.text().toUtf8().toHex().toUpper())
                  + "|10|20\n2|2|1|1|0|1|null||30|40");
    // The column must hold the bytes of toByteArray() unchanged; equality after reading back would
    // not reveal a different encoding.
    EXPECT_EQ(cli().run("SELECT hex(PROPERTIES) FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = 1"),
              QString::fromLatin1(properties.toByteArray().toHex().toUpper()));
    EXPECT_EQ(dao()->findTextMessageByTextMessageId(1), withText);
    const TextMessage readBack = dao()->findTextMessageByTextMessageId(2);
    EXPECT_EQ(readBack, withoutText);
    // QString's == treats null and empty as equal, so nullness gets its own check.
    EXPECT_TRUE(readBack.text().isNull());
    EXPECT_TRUE(dao()->findTextMessageByTextMessageId(3).isNull());
}

TEST_F(TextMessageDaoImplTest, UpdateRewritesEveryColumnTheCreatedTimeIncluded)
{
    addUsersAndRooms();
    dao()->insertTextMessage(message(1, 1, 1));
    // Differs from the stored message in each field but the id, for example created 999 instead of
    // 100. Parent 7 doesn't exist, which shows that the parent id isn't enforced as a reference.
    const TextMessage changed(1, 2, 2, 7, TextMessageType::Meeting, TextMarkupType::TextHtml, "<b>new</b>",
                              readBy({{2, 5}}), 999, 1234);
    dao()->updateTextMessage(changed);
    // No message 5 is stored. The update has to pass quietly and insert nothing, which the count
    // of 1 confirms.
    dao()->updateTextMessage(message(5, 1, 1));
    EXPECT_EQ(dao()->findTextMessageByTextMessageId(1), changed);
    EXPECT_EQ(dao()->textMessageCount(), 1);
}

TEST_F(TextMessageDaoImplTest, KeysAndReferencesAreEnforced)
{
    addUsersAndRooms();
    dao()->insertTextMessage(message(1, 1, 1));
    // This attachment is what makes both deletes below fail; in DeletesRemoveTheNamedRowsOnly,
    // where there are no attachments, the same calls succeed.
    storage().attachmentDao()->insertAttachment(
        Attachment(5, 1, 1, AttachmentState::Initial, "a", 1, {}, {}, 1, 2));
    // In order: an id already in use, a room that doesn't exist, and two deletes, by id and by
    // room, that would remove a message an attachment still refers to.
    const std::function<void()> refused[] = {
        [this] { dao()->insertTextMessage(message(1, 2, 2)); },
        [this] { dao()->insertTextMessage(message(2, 1, 99)); },
        [this] { dao()->deleteTextMessageByTextMessageId(1); },
        [this] { dao()->deleteTextMessagesByRoomId(1); },
    };
    for (const auto &write : refused) {
        // A new capture for each write keeps the counts apart, so each refusal has to log exactly
        // one critical message of its own.
        LogCapture log;
        try {
            write();
            // Reached when the write was accepted. ADD_FAILURE records the failure without leaving
            // the loop, so the remaining writes are still tried.
            ADD_FAILURE() << "no exception";
        } catch (const StorageException &exception) {
            EXPECT_TRUE(exception.location().startsWith("storage_impl::TextMessageDaoImpl::"));
        }
        EXPECT_EQ(log.count(QtCriticalMsg), 1);
    }
    // The refused duplicate must not have replaced the user and room of message 1, nor may a
    // refused delete have removed it.
    EXPECT_EQ(dao()->findTextMessageByTextMessageId(1), message(1, 1, 1));
    EXPECT_EQ(dao()->textMessageCount(), 1);
}

TEST_F(TextMessageDaoImplTest, DeletesRemoveTheNamedRowsOnly)
{
    addUsersAndRooms();
    // Messages 1 to 4 belong to user 1 and 5 to 8 to user 2, all in room 1. Message 2 is a
    // discussion message under 1.
    for (qint64 id = 1; id <= 8; ++id)
        dao()->insertTextMessage(message(id, id <= 4 ? 1 : 2, 1, id == 2 ? 1 : 0));
    dao()->insertTextMessage(message(9, 1, 2));
    dao()->insertTextMessage(message(10, 3, 3));

    // Message 2 survives the deletion of its parent: deletes don't cascade into discussions.
    dao()->deleteTextMessageByTextMessageId(1);
    EXPECT_EQ(dao()->selectAllTextMessageIds(), FlatSet<qint64>({2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // A default range deletes nothing. Both ends of a range count, so 5 to 7 removes three
    // messages, and the range 1 to 8 removes none in room 2, whose one message is 9.
    dao()->deleteTextMessagesByRoomIdAndTextMessageIdRange(1, EntityIdRange());
    dao()->deleteTextMessagesByRoomIdAndTextMessageIdRange(1, EntityIdRange(5, 7));
    dao()->deleteTextMessagesByRoomIdAndTextMessageIdRange(2, EntityIdRange(1, 8));
    EXPECT_EQ(dao()->selectAllTextMessageIds(), FlatSet<qint64>({2, 3, 4, 8, 9, 10}));
    // Works across rooms: it takes 2, 3 and 4 from room 1 and 9 from room 2.
    dao()->deleteTextMessagesByUserId(1);
    EXPECT_EQ(dao()->selectAllTextMessageIds(), FlatSet<qint64>({8, 10}));
    dao()->deleteTextMessagesByRoomId(1);
    EXPECT_EQ(dao()->selectAllTextMessageIds(), FlatSet<qint64>({10}));
}

// Room 1: top-level messages 1 to 10, discussion messages 11 and 12 under 3; room 2: message 13.
struct PagingRow
{
    // Serves as the test's name through rowName, so it must be unique in its table and use
    // characters GoogleTest accepts in names.
    const char *name;
    std::function<TextMessageSet(TextMessageDao *)> page;
    // Expected ids in the order the page must give them.
    QList<qint64> ids;
};

class TextMessagePagingTest : public TextMessageDaoImplTest, public testing::WithParamInterface<PagingRow>
{
};

TEST_P(TextMessagePagingTest, GivesTheMessagesAscending)
{
    addUsersAndRooms();
    for (qint64 id = 1; id <= 10; ++id)
        dao()->insertTextMessage(message(id, 1, 1));
    dao()->insertTextMessage(message(11, 2, 1, 3));
    dao()->insertTextMessage(message(12, 2, 1, 3));
    dao()->insertTextMessage(message(13, 2, 2));
    const TextMessageSet page = GetParam().page(dao());
    // Checks order and content first; the loop then compares each message with its single lookup,
    // so a page query that leaves a column unfilled fails even when its ids are right.
    EXPECT_EQ(idsOf(page), GetParam().ids);
    for (const TextMessage &textMessage : page)
        EXPECT_EQ(textMessage, dao()->findTextMessageByTextMessageId(textMessage.textMessageId()));
}

// The id passed in is an exclusive bound, -1 means no limit and 0 gives an empty page. A limit
// keeps the messages nearest the bound, still ascending: Previous before 8 with limit 3 gives 5,
// 6, 7, not 1, 2, 3. The previous and next pages take a parent id, 0 for top-level. Messages of
// other parents don't use up the limit, so four top-level messages before 13 are 7 to 10, with 11
// and 12 passed over.
INSTANTIATE_TEST_SUITE_P(
    Pages, TextMessagePagingTest,
    testing::Values(
        PagingRow{"LatestTakesDiscussions", [](TextMessageDao *d) { return d->selectLatestTextMessagesInRoom(1, 0, 3); },
                  {10, 11, 12}},
        PagingRow{"LatestAboveAnId", [](TextMessageDao *d) { return d->selectLatestTextMessagesInRoom(1, 9, -1); },
                  {10, 11, 12}},
        PagingRow{"LatestLimitZero", [](TextMessageDao *d) { return d->selectLatestTextMessagesInRoom(1, 0, 0); }, {}},
        PagingRow{"LatestOfAnotherRoom", [](TextMessageDao *d) { return d->selectLatestTextMessagesInRoom(2, 0, 5); },
                  {13}},
        PagingRow{"Previous", [](TextMessageDao *d) { return d->selectPreviousTextMessagesInRoom(1, 0, 8, 3); },
                  {5, 6, 7}},
        PagingRow{"PreviousUnlimited", [](TextMessageDao *d) { return d->selectPreviousTextMessagesInRoom(1, 0, 4, -1); },
                  {1, 2, 3}},
        PagingRow{"PreviousTopLevelSkipsDiscussions",
                  [](TextMessageDao *d) { return d->selectPreviousTextMessagesInRoom(1, 0, 13, 4); }, {7, 8, 9, 10}},
        PagingRow{"PreviousInADiscussion",
                  [](TextMessageDao *d) { return d->selectPreviousTextMessagesInRoom(1, 3, 99, 5); }, {11, 12}},
        PagingRow{"PreviousLimitZero", [](TextMessageDao *d) { return d->selectPreviousTextMessagesInRoom(1, 0, 8, 0); },
                  {}},
        PagingRow{"Next", [](TextMessageDao *d) { return d->selectNextTextMessagesInRoom(1, 0, 8, 3); }, {9, 10}},
        PagingRow{"NextLimited", [](TextMessageDao *d) { return d->selectNextTextMessagesInRoom(1, 0, 2, 2); }, {3, 4}},
        PagingRow{"NextInADiscussion", [](TextMessageDao *d) { return d->selectNextTextMessagesInRoom(1, 3, 0, -1); },
                  {11, 12}},
        PagingRow{"NextLimitZero", [](TextMessageDao *d) { return d->selectNextTextMessagesInRoom(1, 0, 0, 0); }, {}}),
    rowName<PagingRow>);

TEST_F(TextMessageDaoImplTest, SingleMessagesIdSetsAndTheTwoMeaningsOfTopLevel)
{
    addUsersAndRooms();
    dao()->insertTextMessage(message(1, 1, 1));
    dao()->insertTextMessage(message(2, 2, 1));
    dao()->insertTextMessage(message(3, 1, 1, 1));
    dao()->insertTextMessage(message(4, 1, 2));
    // A parent below 0 counts as top-level where "below 1" is asked, never where "0" is.
    dao()->insertTextMessage(message(5, 3, 1, -1, TextMessageType::Regular, {}, 50));

    // Discussion messages count here: 3 wins over 1 although it lies under it, and message 4 is
    // left out for being in room 2.
    EXPECT_EQ(dao()->lastTextMessageByUserIdAndRoomId(1, 1), message(3, 1, 1, 1));
    EXPECT_TRUE(dao()->lastTextMessageByUserIdAndRoomId(3, 2).isNull());
    // The highest id decides, not the created time: message 5 was created at 50, before 1 and 2.
    EXPECT_EQ(dao()->lastTopLevelTextMessageInRoom(1).textMessageId(), 5);
    EXPECT_TRUE(dao()->lastTopLevelTextMessageInRoom(3).isNull());
    // This page and the id range in the next check match parent 0 exactly, so message 5 is missing
    // from both although its created time of 50 lies inside the time range. The chart after them
    // does include it.
    EXPECT_EQ(idsOf(dao()->selectPreviousTextMessagesInRoom(1, 0, 99, -1)), QList<qint64>({1, 2}));
    EXPECT_EQ(dao()->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(1, TimeRange(0, 10000)), EntityIdRange(1, 2));
    EXPECT_EQ(dao()->discussionChartByRoomId(1).topLevelTextMessageIds(), FlatSet<qint64>({1, 2, 5}));

    EXPECT_EQ(dao()->selectTextMessageIdsByUserId(1), FlatSet<qint64>({1, 3, 4}));
    EXPECT_EQ(dao()->selectTextMessageIdsByUserIdAndRoomId(1, 1), FlatSet<qint64>({1, 3}));
    EXPECT_EQ(dao()->selectUserIdsWhoCreatedTextMessagesInRoom(1), FlatSet<qint64>({1, 2, 3}));
    EXPECT_EQ(dao()->textMessageCount(), 5);
}

TEST_F(TextMessageDaoImplTest, SetsByIdsAndByRoomsAndType)
{
    addUsersAndRooms();
    const TextMessageType types[] = {TextMessageType::Meeting, TextMessageType::Regular, TextMessageType::Meeting,
                                     TextMessageType::Issue, TextMessageType::Meeting, TextMessageType::Meeting};
    // Rooms repeat as 1, 2, 3, 1, 2, 3, while the types come from the array at id - 1.
    for (qint64 id = 1; id <= 6; ++id)
        dao()->insertTextMessage(message(id, 1, 1 + (id - 1) % 3, 0, types[id - 1]));
    // The unknown id 99 is skipped without an error, and the result is ascending whatever order
    // the ids were given in.
    EXPECT_EQ(idsOf(dao()->selectTextMessagesByTextMessageIds(FlatSet<qint64>({5, 99, 3}))), QList<qint64>({3, 5}));
    EXPECT_TRUE(dao()->selectTextMessagesByTextMessageIds({}).isEmpty());
    // Rooms: 1 holds 1 and 4, 2 holds 2 and 5, 3 holds 3 and 6.
    EXPECT_EQ(idsOf(dao()->selectTextMessagesByRoomIdsAndTextMessageType(FlatSet<qint64>({1, 3}), TextMessageType::Meeting)),
              QList<qint64>({1, 3, 6}));
    // An empty room set matches no room. An IssueFilter without rooms behaves the other way and
    // accepts issues from all of them.
    EXPECT_TRUE(dao()->selectTextMessagesByRoomIdsAndTextMessageType({}, TextMessageType::Meeting).isEmpty());
}

// SHA-1 over the pages' SHA-1s, each over its (id, last modified) pairs as Python packs them.
QString pythonPageListHash(const QString &pairs, int pageSize)
{
    QProcess python;
    // Packs each pair as two little-endian signed 64-bit integers, 16 bytes in all. With three
    // pairs and page size 2 the pages hold two pairs and one, and the outer SHA-1 runs over two
    // digests of 20 bytes. Sizes below 1 are raised to 1. The script gets the pairs as Python
    // source, so they must be valid tuples.
    python.start(TORVEX_PYTHON3,
                 {"-c", "import hashlib, struct\n"
                        "pairs = [" + pairs + "]\n"
                        "size = max(" + QString::number(pageSize) + ", 1)\n"
                        "pages = [pairs[i:i + size] for i in range(0, len(pairs), size)]\n"
                        "print(hashlib.sha1(b''.join(hashlib.sha1(b''.join(struct.pack('<qq', *p) for p in page))"
                        ".digest() for page in pages)).hexdigest())"});
    // These expectations don't stop the function; after a timeout or a script error it still
    // returns whatever was printed, and the caller's comparison fails as well.
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromLatin1(python.readAllStandardOutput()).trimmed();
}

TEST_F(TextMessageDaoImplTest, MapsAndPageHashes)
{
    addUsersAndRooms();
    // Inserted out of order, so the ascending order the hashes depend on can't come from
    // insertion. Message 2 is a discussion message and belongs in the map and hashes like the
    // others.
    for (qint64 id : {3, 1, 2})
        dao()->insertTextMessage(message(id, 1, 1, id == 2 ? 1 : 0));
    dao()->insertTextMessage(message(4, 1, 2));

    EntityIdToLastModifiedMap expected;
    for (qint64 id : {1, 2, 3})
        expected.insert(id, 1000 + id);
    EXPECT_EQ(dao()->textMessageIdToLastModifiedMap(1), expected);
    EXPECT_EQ(dao()->textMessageIdToLastModifiedMap(1, EntityIdRange(1, 3)), expected);
    EXPECT_EQ(dao()->textMessageIdToLastModifiedMap(1, EntityIdRange(2, 2)).entityIds(), FlatSet<qint64>({2}));
    EXPECT_TRUE(dao()->textMessageIdToLastModifiedMap(1, EntityIdRange()).isEmpty());
    // A range whose start lies above its end is empty, not swapped.
    EXPECT_TRUE(dao()->textMessageIdToLastModifiedMap(1, EntityIdRange(3, 1)).isEmpty());

    // Covers one message per page, a partly filled last page, a single full page, and sizes 0 and
    // -5, which must hash like size 1.
    for (int pageSize : {1, 2, 3, 0, -5}) {
        EXPECT_EQ(QString::fromLatin1(dao()->textMessagePageListHash(1, pageSize).toHex()),
                  pythonPageListHash("(1, 1001), (2, 1002), (3, 1003)", pageSize))
            << pageSize;
    }
    // A room without messages gives the SHA-1 of no bytes, not an empty array.
    EXPECT_EQ(dao()->textMessagePageListHash(9, 2), QCryptographicHash::hash({}, QCryptographicHash::Sha1));
}

TEST_F(TextMessageDaoImplTest, DiscussionChart)
{
    addUsersAndRooms();
    dao()->insertTextMessage(message(1, 1, 1));
    dao()->insertTextMessage(message(2, 1, 1, 1));
    dao()->insertTextMessage(message(3, 2, 1, 1));
    dao()->insertTextMessage(message(4, 2, 1));
    // Parent 77 isn't stored, yet the chart keeps the message under key 77 instead of dropping it
    // or calling it top-level.
    dao()->insertTextMessage(message(5, 2, 1, 77));
    dao()->insertTextMessage(message(6, 2, 2));

    const DiscussionChart chart = dao()->discussionChartByRoomId(1);
    // The last map holds created times, 100 times the id here, for top-level and discussion
    // messages alike. Message 6 is absent because it is in room 2.
    EXPECT_EQ(chart, DiscussionChart(1, FlatSet<qint64>({1, 4}),
                                     {{1, FlatSet<qint64>({2, 3})}, {77, FlatSet<qint64>({5})}},
                                     {{1, 100}, {2, 200}, {3, 300}, {4, 400}, {5, 500}}));
    const DiscussionChart empty = dao()->discussionChartByRoomId(3);
    // A room without messages still gives a chart that carries its room id, distinct from a null
    // one.
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.roomId(), 3);
    EXPECT_TRUE(empty.topLevelTextMessageIds().isEmpty());
}

struct IssueChartRow
{
    const char *name;
    IssueFilter filter;
    IssueChart chart;
};

class TextMessageIssueChartTest : public TextMessageDaoImplTest, public testing::WithParamInterface<IssueChartRow>
{
};

TEST_P(TextMessageIssueChartTest, TakesTheIssuesTheFilterAccepts)
{
    addUsersAndRooms();
    // Issues 1 (room 1, author 1, ToDo, assignee 2), 2 (room 2, author 2, ToDo, none), 3 (room 3, author 3,
    // Done, assignees 1 and 3); a Regular and a Meeting message that carry issue fields never enter.
    dao()->insertTextMessage(message(1, 1, 1, 0, TextMessageType::Issue, issue(IssueStatus::ToDo, {2})));
    dao()->insertTextMessage(message(2, 2, 2, 0, TextMessageType::Issue, issue(IssueStatus::ToDo, {})));
    dao()->insertTextMessage(message(3, 3, 3, 0, TextMessageType::Issue, issue(IssueStatus::Done, {3, 1})));
    dao()->insertTextMessage(message(4, 1, 1, 0, TextMessageType::Regular, issue(IssueStatus::ToDo, {2})));
    dao()->insertTextMessage(message(5, 1, 2, 0, TextMessageType::Meeting, issue(IssueStatus::Done, {})));
    EXPECT_EQ(dao()->issueChart(GetParam().filter), GetParam().chart);
}

// An empty field in the filter sets no restriction. The assignee list and the unassigned flag
// widen each other: assignee 3 with the flag set accepts issue 3 and the unassigned issue 2. The
// chart's last set collects all assignees of the accepted issues, not just those asked for, so
// that row expects 1 and 3. A status without accepted issues has no entry in the map.
INSTANTIATE_TEST_SUITE_P(
    Filters, TextMessageIssueChartTest,
    testing::Values(
        IssueChartRow{"Empty", IssueFilter(),
                      IssueChart({{IssueStatus::ToDo, FlatSet<qint64>({1, 2})}, {IssueStatus::Done, FlatSet<qint64>({3})}},
                                 FlatSet<qint64>({1, 2, 3}), FlatSet<qint64>({1, 2, 3}), FlatSet<qint64>({1, 2, 3}))},
        IssueChartRow{"UnassignedOnly", IssueFilter({}, {}, {}, {}, {}, {}, true),
                      IssueChart({{IssueStatus::ToDo, FlatSet<qint64>({2})}}, FlatSet<qint64>({2}),
                                 FlatSet<qint64>({2}), FlatSet<qint64>())},
        IssueChartRow{"Rooms", IssueFilter({}, {3, 1}, {}, {}, {}, {}, false),
                      IssueChart({{IssueStatus::ToDo, FlatSet<qint64>({1})}, {IssueStatus::Done, FlatSet<qint64>({3})}},
                                 FlatSet<qint64>({1, 3}), FlatSet<qint64>({1, 3}), FlatSet<qint64>({1, 2, 3}))},
        IssueChartRow{"AssigneeOrUnassigned", IssueFilter({}, {}, {3}, {}, {}, {}, true),
                      IssueChart({{IssueStatus::ToDo, FlatSet<qint64>({2})}, {IssueStatus::Done, FlatSet<qint64>({3})}},
                                 FlatSet<qint64>({2, 3}), FlatSet<qint64>({2, 3}), FlatSet<qint64>({1, 3}))},
        IssueChartRow{"NoRoomWithIssues", IssueFilter({}, {9}, {}, {}, {}, {}, false), IssueChart({}, {}, {}, {})}),
    rowName<IssueChartRow>);

TEST_F(TextMessageDaoImplTest, UnreadSummaryCoversTheUsersRoomsOnly)
{
    addUsersAndRooms();
    // User 1 joins rooms 1 and 2 but not 3, so message 5 must stay out of the summary although the
    // user hasn't read it.
    for (qint64 roomId : {1, 2})
        storage().userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(1, roomId, {}));
    dao()->insertTextMessage(message(1, 2, 1, 0, TextMessageType::Regular, readBy({{2, 1}})));
    dao()->insertTextMessage(message(2, 2, 1, 1, TextMessageType::Regular, readBy({{1, 5}, {2, 1}})));
    dao()->insertTextMessage(message(3, 1, 1));
    dao()->insertTextMessage(message(4, 2, 2, 0, TextMessageType::Regular, readBy({{1, 5}})));
    dao()->insertTextMessage(message(5, 2, 3));
    finishTurn();
    // NULL properties: unread by everyone, the author too.
    cli().run("UPDATE TEXT_MESSAGE SET PROPERTIES = NULL WHERE TEXT_MESSAGE_ID = 3");

    const UnreadTextMessagesSummary summary = dao()->unreadTextMessagesSummaryByUserId(1);
    // Message 1 was read by user 2 alone and message 3 has no properties, so both are unread for
    // user 1. Room 2 has no entry because its one message has been read.
    EXPECT_EQ(summary, UnreadTextMessagesSummary(1, {{1, FlatSet<qint64>({1, 3})}}));
    // User 3 has no room relations, so the unread messages in the rooms don't count.
    EXPECT_TRUE(dao()->unreadTextMessagesSummaryByUserId(3).unreadTextMessageIds().isEmpty());
}

TEST_F(TextMessageDaoImplTest, MarkingUnreadMessagesReturnsThemOnce)
{
    addUsersAndRooms();
    dao()->insertTextMessage(message(1, 2, 1, 0, TextMessageType::Regular, readBy({{1, 9}})));
    dao()->insertTextMessage(message(2, 2, 1, 0, TextMessageType::Regular, readBy({{2, 7}})));
    dao()->insertTextMessage(message(3, 2, 1, 2));
    dao()->insertTextMessage(message(4, 1, 1));
    dao()->insertTextMessage(message(5, 1, 2));
    finishTurn();
    cli().run("UPDATE TEXT_MESSAGE SET PROPERTIES = NULL WHERE TEXT_MESSAGE_ID = 4");

    // Message 1 is left out because user 1 had read it, and 5 because it is in another room.
    // Discussion message 3 and message 4, whose properties are NULL, are marked too.
    EXPECT_EQ(dao()->setReadTimestampsForUnreadTextMessagesInRoom(1, 1, 500), FlatSet<qint64>({2, 3, 4}));
    // The first call stored a read time for each message it returned, so nothing is left to mark.
    EXPECT_EQ(dao()->setReadTimestampsForUnreadTextMessagesInRoom(1, 1, 600), FlatSet<qint64>());
    // The earlier read time 9 stays, since this call touches unread messages alone. Message 2
    // keeps the entry of user 2 beside the new one, and the NULL properties of message 4 become a
    // value with a single entry.
    EXPECT_EQ(readersOf(1), readBy({{1, 9}}).m_textMessageReadTimestamps);
    EXPECT_EQ(readersOf(2), readBy({{1, 500}, {2, 7}}).m_textMessageReadTimestamps);
    EXPECT_EQ(readersOf(4), readBy({{1, 500}}).m_textMessageReadTimestamps);
    EXPECT_TRUE(readersOf(5).isEmpty());
    // The last-modified times stay.
    EXPECT_EQ(dao()->textMessageIdToLastModifiedMap(1).value(2), 1002);
}

TEST_F(TextMessageDaoImplTest, AnEarlierOrLaterReadTimeReplacesTheEntry)
{
    addUsersAndRooms();
    dao()->insertTextMessage(message(1, 2, 1, 0, TextMessageType::Regular, readBy({{1, 500}, {2, 7}})));
    // Unlike the marking of unread messages, this call overwrites an existing time, even with an
    // earlier one. The unknown id 99 is skipped and no message is created for it.
    dao()->setTextMessageReadTimestampsByTextMessageIds(FlatSet<qint64>({1, 99}), 1, 100);
    EXPECT_EQ(readersOf(1), readBy({{1, 100}, {2, 7}}).m_textMessageReadTimestamps);
    dao()->setTextMessageReadTimestampsByTextMessageIds(FlatSet<qint64>({1}), 1, 900);
    EXPECT_EQ(readersOf(1), readBy({{1, 900}, {2, 7}}).m_textMessageReadTimestamps);
    EXPECT_EQ(dao()->findTextMessageByTextMessageId(1).lastModifiedUtcMillis(), 1001);
    EXPECT_TRUE(dao()->findTextMessageByTextMessageId(99).isNull());
}

TEST_F(TextMessageDaoImplTest, TopLevelIdRangeOfACreatedTimeRange)
{
    addUsersAndRooms();
    // Top-level messages 1 to 8 created at 100 to 800; a discussion message inside the gap.
    for (qint64 id = 1; id <= 8; ++id)
        dao()->insertTextMessage(message(id, 1, 1));
    dao()->insertTextMessage(message(9, 1, 1, 5, TextMessageType::Regular, {}, 550));
    const auto range = [this](qint64 from, qint64 to) {
        return dao()->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(1, TimeRange(from, to));
    };
    // The start counts and the end doesn't: message 6, created at 600, is inside up to 601 but
    // outside up to 600.
    EXPECT_EQ(range(400, 601), EntityIdRange(4, 6));
    EXPECT_EQ(range(400, 600), EntityIdRange(4, 5));
    EXPECT_EQ(range(1, 50), EntityIdRange());
    EXPECT_EQ(range(900, 1000), EntityIdRange());
    // The times fall between message 5 at 500 and message 6 at 600. The result runs from the first
    // id after the gap to the last before it, a reversed and therefore empty range that still
    // tells where the gap lies. Discussion message 9 at 550 doesn't fill it. Times before or after
    // all the messages give a default range instead.
    EXPECT_EQ(range(510, 590), EntityIdRange(6, 5));
    EXPECT_EQ(dao()->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(1, TimeRange()), EntityIdRange());
}

struct TextMessageScanRow
{
    const char *name;
    // The return value is dropped; what counts is whether the call throws.
    std::function<void(TextMessageDao *)> scan;
};

class TextMessageScanTest : public TextMessageDaoImplTest, public testing::WithParamInterface<TextMessageScanRow>
{
};

TEST_P(TextMessageScanTest, AnInterruptedScanThrowsInsteadOfGivingPartOfTheRows)
{
    addUsersAndRooms();
    // The unread summary covers just the rooms a user belongs to, so without this relation that
    // scan would have no messages to step through.
    storage().userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(1, 1, {}));
    finishTurn();
    const QString properties = QString::fromLatin1(TextMessageProperties().toByteArray().toHex());
    QString sql = "BEGIN;";
    for (int id = 1; id <= 400; ++id) {
        // One row has to serve all the scans: a top-level issue in room 1 by user 2, with
        // properties that name no reader, so user 1 hasn't read it. The statement lists no
        // columns, so its values must follow the table's column order.
        sql += QStringLiteral("INSERT INTO TEXT_MESSAGE VALUES (%1, 2, 1, 0, 256, 1, 't', X'%2', %3, 2);")
                   .arg(id)
                   .arg(properties)
                   .arg(id * 10);
    }
    // One transaction around the 400 inserts spares SQLite a commit for each row.
    cli().run(sql + "COMMIT;");
    {
        // Lives until the end of this block, so the scan inside it is interrupted and the one
        // after it is not.
        const ScanInterrupter interrupter(databasePath());
        LogCapture log;
        EXPECT_THROW(GetParam().scan(dao()), StorageException);
        EXPECT_EQ(log.count(QtCriticalMsg), 1);
    }
    // The same call must work on the same DAO once the interrupter is gone: a failed scan may not
    // leave the storage unusable.
    EXPECT_NO_THROW(GetParam().scan(dao()));
}

INSTANTIATE_TEST_SUITE_P(
    Scans, TextMessageScanTest,
    testing::Values(
        TextMessageScanRow{"RoomMap", [](TextMessageDao *d) { d->textMessageIdToLastModifiedMap(1); }},
        TextMessageScanRow{"RangeMap", [](TextMessageDao *d) { d->textMessageIdToLastModifiedMap(1, EntityIdRange(1, 400)); }},
        TextMessageScanRow{"UnreadSummary", [](TextMessageDao *d) { d->unreadTextMessagesSummaryByUserId(1); }},
        TextMessageScanRow{"UnreadMarks", [](TextMessageDao *d) { d->setReadTimestampsForUnreadTextMessagesInRoom(1, 1, 5); }},
        TextMessageScanRow{"CreatedTimeRange",
                           [](TextMessageDao *d) {
                               // Created times run from 10 to 4000 in steps of 10, so message 400
                               // is the one match, at the very end of the rows.
                               d->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(1, TimeRange(3995, 5000));
                           }},
        TextMessageScanRow{"IssueChart", [](TextMessageDao *d) { d->issueChart(IssueFilter()); }},
        TextMessageScanRow{"DiscussionChart", [](TextMessageDao *d) { d->discussionChartByRoomId(1); }}),
    rowName<TextMessageScanRow>);

} // namespace
