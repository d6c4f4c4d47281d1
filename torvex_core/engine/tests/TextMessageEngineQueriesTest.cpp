/*
 * Checks the read queries of TextMessageEngine against one fixed set of messages in three rooms.
 * Each table row holds a lambda that runs a query and renders the answer as text, the expected
 * text, and the critical log lines the query must write. The parameterized test stores the
 * messages anew for each row, runs the lambda under a log capture and compares both. A separate
 * test changes a read timestamp and checks that the page list hash of the room changes with its id
 * map.
 */
#include "LogCapture.h"
#include "RowName.h"
#include "TextMessageEngineFixture.h"
#include "sync/EntityPageList.h"

#include <gtest/gtest.h>

namespace {

// The textOf overloads bring the different result types to one QString, so that all rows fit one
// function signature. A null message becomes "null", which stays distinct from the empty text of
// an empty list.
QString textOf(const TextMessage &textMessage)
{
    return textMessage.isNull() ? QStringLiteral("null") : QString::number(textMessage.textMessageId());
}

QString textOf(const QList<qint64> &ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

QString textOf(const FlatSet<qint64> &ids)
{
    return textOf(ids.values());
}

QString textOf(const TextMessageSet &textMessages)
{
    QList<qint64> ids;
    for (const TextMessage &textMessage : textMessages)
        ids.append(textMessage.textMessageId());
    return textOf(ids);
}

// Room 10 holds ten messages:
//   101 by 1, with the replies 102 by 2, 103 by 1 and 108 by 2;
//   104 by 2, with the replies 105 by 4 and 110 by 2;
//   the meetings 106 by 2 at 9:00, 107 by 1 at 8:00 and 109 by 1 at 8:00.
// Room 20 holds the meeting 201 by 3 at 7:00, 202 by 1 and the meeting 203 by 1 without a time. Room 30 is empty.
class TextMessageEngineQueriesTest : public TextMessageEngineFixture
{
protected:
    void SetUp() override
    {
        // Must come first: it adds the users, rooms and memberships that the messages below refer
        // to.
        TextMessageEngineFixture::SetUp();
        addMessage(message(101, 1, 10));
        addMessage(message(102, 2, 10, 101));
        addMessage(message(103, 1, 10, 101));
        addMessage(message(104, 2, 10));
        addMessage(message(105, 4, 10, 104));
        // The starts run against the ids on purpose of the ordering checks: 106 starts after 107
        // and 109, and those two share a start, so the id has to break the tie.
        addMessage(meeting(106, 2, 10, 9 * kHourMillis));
        addMessage(meeting(107, 1, 10, 8 * kHourMillis));
        addMessage(message(108, 2, 10, 101));
        addMessage(meeting(109, 1, 10, 8 * kHourMillis));
        addMessage(message(110, 2, 10, 104));
        addMessage(meeting(201, 3, 20, 7 * kHourMillis));
        addMessage(message(202, 1, 20));
        TextMessage withoutTime = meeting(203, 1, 20, 0);
        // Removes the start that meeting() has set, since a start of 0 would still be a time.
        withoutTime.setProperties(TextMessageProperties());
        addMessage(withoutTime);
        finishTurn();
    }
};

struct QueryRow
{
    const char *name;
    // A plain function pointer, so the lambdas cannot capture. They get the engine as an argument
    // because the rows are built before a fixture exists.
    QString (*query)(TextMessageEngine *);
    const char *result;
    // Critical lines joined by line breaks.
    const char *log;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QueryRow. Without it a failure would print the row as raw bytes.
void PrintTo(const QueryRow &row, std::ostream *out)
{
    *out << row.name;
}

class TextMessageQueryTest : public TextMessageEngineQueriesTest, public testing::WithParamInterface<QueryRow>
{
};

TEST_P(TextMessageQueryTest, AnswersFromTheStoredRoom)
{
    // Has to exist before the query runs in the next statement, or its lines would be missed.
    LogCapture log;
    EXPECT_EQ(GetParam().query(textMessages()), QLatin1String(GetParam().result));
    EXPECT_EQ(log.texts(QtCriticalMsg).join(QLatin1Char('\n')), QLatin1String(GetParam().log));
    // The total equals the critical count only if no line of another level was written.
    EXPECT_EQ(log.count(), log.count(QtCriticalMsg));
}

// The inner quotes belong to the expected line, as QDebug puts them around a QString.
const char kNotFound999[] = "\"TextMessage not found by textMessageId=999.\"";
const char kTopLevelExpected103[] = "\"Top level TextMessage expected by textMessageId=103.\"";

INSTANTIATE_TEST_SUITE_P(
    Queries, TextMessageQueryTest,
    testing::Values(
        QueryRow{"previousOfTheFirstIsNull",
                 [](TextMessageEngine *e) {
                     return textOf(e->findPreviousTextMessageInRoom(101));
                 },
                 "null", ""},
        QueryRow{"previousAfterADiscussionIsItsReply",
                 [](TextMessageEngine *e) {
                     // The lookup goes by id across the whole room: 103 is a reply to 101, yet it
                     // comes right before the top level 104.
                     return textOf(e->findPreviousTextMessageInRoom(104));
                 },
                 "103", ""},
        QueryRow{"previousOfAReplyIsTheNextLowerId",
                 [](TextMessageEngine *e) {
                     return textOf(e->findPreviousTextMessageInRoom(105));
                 },
                 "104", ""},
        QueryRow{"previousOfAnUnknownIdIsNullWithoutALine",
                 [](TextMessageEngine *e) {
                     // Unlike the discussion queries below, this one stays silent about an unknown
                     // id.
                     return textOf(e->findPreviousTextMessageInRoom(999));
                 },
                 "null", ""},
        QueryRow{"latestMayBeAReply",
                 [](TextMessageEngine *e) {
                     return textOf(e->selectLatestTextMessageInRoom(10));
                 },
                 "110", ""},
        QueryRow{"latestOfAnEmptyRoomIsNull",
                 [](TextMessageEngine *e) {
                     return textOf(e->selectLatestTextMessageInRoom(30));
                 },
                 "null", ""},
        QueryRow{"lastTopLevelOfAUserSkipsNewerReplies",
                 [](TextMessageEngine *e) {
                     // User 2 also wrote 108 and 110, but both are replies, which leaves the
                     // meeting 106 as the newest top level message.
                     return textOf(e->lastTopLevelTextMessageByUserIdAndRoomId(2, 10));
                 },
                 "106", ""},
        QueryRow{"lastTopLevelOfAReplyOnlyAuthorIsNull",
                 [](TextMessageEngine *e) {
                     // The one message of user 4 is 105, a reply to 104.
                     return textOf(e->lastTopLevelTextMessageByUserIdAndRoomId(4, 10));
                 },
                 "null", ""},
        QueryRow{"lastInDiscussionPrefersTheNewestReply",
                 [](TextMessageEngine *e) {
                     // User 1 wrote both 101 and its reply 103, and the reply wins.
                     return textOf(e->lastTextMessageByUserIdInDiscussion(1, 101));
                 },
                 "103", ""},
        QueryRow{"lastInDiscussionOfAnotherAuthor",
                 [](TextMessageEngine *e) {
                     return textOf(e->lastTextMessageByUserIdInDiscussion(2, 104));
                 },
                 "110", ""},
        QueryRow{"lastInDiscussionIsTheTopLevelItselfWithoutReplies",
                 [](TextMessageEngine *e) {
                     return textOf(e->lastTextMessageByUserIdInDiscussion(1, 107));
                 },
                 "107", ""},
        QueryRow{"lastInDiscussionOfAnAuthorWhoWroteNothingThere",
                 [](TextMessageEngine *e) {
                     // User 4 belongs to the room but wrote only in the discussion of 104.
                     return textOf(e->lastTextMessageByUserIdInDiscussion(4, 101));
                 },
                 "null", ""},
        QueryRow{"lastInDiscussionOfAReplyLooksAtTheReplyOnly",
                 [](TextMessageEngine *e) {
                     // The critical line does not stop the query: it goes on with 103 alone, which
                     // user 1 wrote.
                     return textOf(e->lastTextMessageByUserIdInDiscussion(1, 103));
                 },
                 "103", kTopLevelExpected103},
        QueryRow{"lastInDiscussionOfAReplyByAnotherIsNull",
                 [](TextMessageEngine *e) {
                     // Null although user 2 wrote 102 and 108 beside 103, because the siblings of
                     // a reply are not searched.
                     return textOf(e->lastTextMessageByUserIdInDiscussion(2, 103));
                 },
                 "null", kTopLevelExpected103},
        QueryRow{"lastInDiscussionOfAnUnknownId",
                 [](TextMessageEngine *e) {
                     return textOf(e->lastTextMessageByUserIdInDiscussion(1, 999));
                 },
                 "null", kNotFound999},
        QueryRow{"discussionIds",
                 [](TextMessageEngine *e) {
                     // The top level id 101 is not part of its own discussion ids.
                     return textOf(e->discussionTextMessageIds(101));
                 },
                 "102,103,108", ""},
        QueryRow{"discussionIdsWithoutRepliesAreEmpty",
                 [](TextMessageEngine *e) {
                     // Empty without a log line, which tells it from the two failing lookups that
                     // follow.
                     return textOf(e->discussionTextMessageIds(107));
                 },
                 "", ""},
        QueryRow{"discussionIdsOfAnUnknownId",
                 [](TextMessageEngine *e) {
                     return textOf(e->discussionTextMessageIds(999));
                 },
                 "", kNotFound999},
        QueryRow{"discussionIdsOfAReply",
                 [](TextMessageEngine *e) {
                     return textOf(e->discussionTextMessageIds(103));
                 },
                 "", kTopLevelExpected103},
        QueryRow{"discussionAuthorsOnceEach",
                 [](TextMessageEngine *e) {
                     return textOf(e->selectUserIdsWhoCreatedTextMessagesInDiscussion(101));
                 },
                 "1,2", ""},
        QueryRow{"discussionAuthorsLeaveOutTheTopLevelAuthor",
                 [](TextMessageEngine *e) {
                     // User 2 wrote 104 and its reply 110 but appears once; user 4 comes from the
                     // reply 105.
                     return textOf(e->selectUserIdsWhoCreatedTextMessagesInDiscussion(104));
                 },
                 "2,4", ""},
        QueryRow{"forUserDropsForeignRoomsAndUnknownIds",
                 [](TextMessageEngine *e) {
                     // User 2 is not in room 20, so 201 drops out just as quietly as the unknown
                     // 999.
                     return textOf(e->selectTextMessagesByTextMessageIdsForUser(ids({101, 201, 999, 110}), 2));
                 },
                 "101,110", ""},
        QueryRow{"forUserOfBothRooms",
                 [](TextMessageEngine *e) {
                     // The answer is ordered by id, not as asked: 110 comes before 201.
                     return textOf(e->selectTextMessagesByTextMessageIdsForUser(ids({101, 201, 999, 110}), 1));
                 },
                 "101,110,201", ""},
        QueryRow{"meetingsByStartThenId",
                 [](TextMessageEngine *e) {
                     // Membership counts, not authorship: 107 and 109 are by user 1. Both start at
                     // 8:00, so the id orders them, and 106 follows at 9:00.
                     return textOf(e->meetingTextMessageIdsByUserId(2));
                 },
                 "107,109,106", ""},
        QueryRow{"meetingsOfBothRoomsWithoutATimeFirst",
                 [](TextMessageEngine *e) {
                     // Rooms are merged into one order: 203 has no time, 201 starts at 7:00, then
                     // come the meetings of room 10.
                     return textOf(e->meetingTextMessageIdsByUserId(1));
                 },
                 "203,201,107,109,106", ""},
        QueryRow{"meetingsOfAUserWithoutRooms",
                 [](TextMessageEngine *e) {
                     // The fixture adds no user 5, and the query answers with an empty list and no
                     // log line.
                     return textOf(e->meetingTextMessageIdsByUserId(5));
                 },
                 "", ""},
        QueryRow{"messagesOfAType",
                 [](TextMessageEngine *e) {
                     // Here the id decides and not the start, so 106 leads although it starts
                     // last.
                     return textOf(
                         e->selectTextMessagesByRoomIdsAndTextMessageType(ids({10, 20}), TextMessageType::Meeting));
                 },
                 "106,107,109,201,203", ""},
        QueryRow{"previousTopLevelOnly",
                 [](TextMessageEngine *e) {
                     // Parent 0 selects top level messages. Below 110 these are 101, 104, 106, 107
                     // and 109; the limit keeps the three nearest to the bound, still in ascending
                     // order.
                     return textOf(e->selectPreviousTextMessagesInRoom(10, 0, 110, 3));
                 },
                 "106,107,109", ""},
        QueryRow{"previousInADiscussion",
                 [](TextMessageEngine *e) {
                     // The bound need not belong to the discussion: 109 is a meeting, and the two
                     // nearest replies below it are 103 and 108.
                     return textOf(e->selectPreviousTextMessagesInRoom(10, 101, 109, 2));
                 },
                 "103,108", ""},
        QueryRow{"nextTopLevelOnly",
                 [](TextMessageEngine *e) {
                     // The bound 104 is itself left out, and the reply 105 is skipped.
                     return textOf(e->selectNextTextMessagesInRoom(10, 0, 104, 2));
                 },
                 "106,107", ""},
        QueryRow{"latestAboveAnId",
                 [](TextMessageEngine *e) {
                     // Of 106 to 110 the limit keeps the newest three, not the three next to the
                     // bound. Replies count here.
                     return textOf(e->selectLatestTextMessagesInRoom(10, 105, 3));
                 },
                 "108,109,110", ""},
        QueryRow{"latestWithLimitZero",
                 [](TextMessageEngine *e) {
                     // Zero means no messages, while a negative limit, as in the next row, means
                     // no limit.
                     return textOf(e->selectLatestTextMessagesInRoom(10, 0, 0));
                 },
                 "", ""},
        QueryRow{"latestWithANegativeLimitTakesAll",
                 [](TextMessageEngine *e) {
                     return textOf(e->selectLatestTextMessagesInRoom(10, 106, -1));
                 },
                 "107,108,109,110", ""},
        QueryRow{"lastOfAUser",
                 [](TextMessageEngine *e) {
                     return textOf(e->lastTextMessageByUserIdAndRoomId(1, 10));
                 },
                 "109", ""},
        QueryRow{"lastTopLevel",
                 [](TextMessageEngine *e) {
                     // 110 is newer but a reply to 104.
                     return textOf(e->lastTopLevelTextMessageInRoom(10));
                 },
                 "109", ""},
        QueryRow{"authorsOfARoom",
                 [](TextMessageEngine *e) {
                     return textOf(e->selectUserIdsWhoCreatedTextMessagesInRoom(10));
                 },
                 "1,2,4", ""},
        QueryRow{"idMapOfARange",
                 [](TextMessageEngine *e) {
                     // Both ends of the range are included, and so are the replies 103 and 105.
                     return textOf(e->textMessageIdToLastModifiedMap(10, EntityIdRange(103, 106)).entityIds());
                 },
                 "103,104,105,106", ""},
        QueryRow{"count",
                 [](TextMessageEngine *e) {
                     // Ten messages in room 10 and three in room 20.
                     return QString::number(e->textMessageCount());
                 },
                 "13", ""}),
    rowName<QueryRow>);

TEST_F(TextMessageEngineQueriesTest, PageListHashFollowsTheRoomsIdMap)
{
    const QByteArray before = textMessages()->textMessagePageListHash(10, 4);
    // Both sides get the same 4, so that the hashes are taken over lists built alike.
    EXPECT_EQ(before, textMessages()->textMessageIdToLastModifiedMap(10).toEntityPageList(4).calcHash());

    // No message is added or removed, so the ids of the room stay the same and the difference must
    // come from what the map holds for them.
    textMessages()->setTextMessageReadTimestamp(2, {{104, 5}});

    const QByteArray after = textMessages()->textMessagePageListHash(10, 4);
    // A hash kept from the first call would fail here. As the hash matches the map before and
    // after, the map itself must have changed too.
    EXPECT_NE(after, before);
    EXPECT_EQ(after, textMessages()->textMessageIdToLastModifiedMap(10).toEntityPageList(4).calcHash());
}

} // namespace
