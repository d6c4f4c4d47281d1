/*
 * Checks how NetworkMessageUtil turns id maps, presence maps, relations, entity pages and the
 * users-to-rooms chart into bytes and back. Writers are compared as hex with samples that
 * entityMapSample finds by name, and readers run on those samples or on item lists built by hand
 * with ArgList. Failure cases start from a filled target, begin capturing the log just before the
 * read, and then compare both the target and the captured lines. Their tables hold functions that
 * build the bytes, and expected lines that quote a rejected list are derived from those same bytes
 * through wrongArgsLine.
 */
#include "impl/NetworkMessageUtil.h"

#include "serialization/ArgList.h"

#include "EntityMapSamples.h"
#include "LogCapture.h"
#include "MessageReadCase.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using client_server_protocol_impl::NetworkMessageUtil;

namespace {

constexpr qint64 Int64Min = std::numeric_limits<qint64>::min();
constexpr qint64 Int64Max = std::numeric_limits<qint64>::max();

// Builds the line expected from a reader that rejects its item list, using the bytes that reader
// was given. Zero bytes count as an empty list, so wrongArgsLine(QByteArray()) is a valid call;
// bytes that form no list fail the EXPECT. The leading :: selects the overload for an ArgList in
// the global namespace.
QString wrongArgsLine(const QByteArray &bytes)
{
    ArgList args;
    EXPECT_TRUE(ArgList::fromByteArray(bytes, &args));
    return ::wrongArgsLine(args);
}

// A later pair with the same key replaces the earlier one. The map sorts by key, so callers may
// list their pairs in any order.
QMap<qint64, qint64> idMap(std::initializer_list<std::pair<qint64, qint64>> pairs)
{
    QMap<qint64, qint64> map;
    for (const auto &[key, value] : pairs)
        map.insert(key, value);
    return map;
}

// Raw id-to-id map

struct IdToIdCase
{
    const char *name;
    // Called in the test body, so a sample is looked up when the case runs and not while the table
    // is built.
    std::function<QByteArray()> bytes;
    bool ok;
    // Has no effect when ok is false, because the test then compares the target with
    // untouchedIdMap.
    QMap<qint64, qint64> expected;
    // An empty string means that nothing may be logged. It must not be null, since the test looks
    // at its first character.
    const char *logLine;
};

// The target's content before the read. Its key is in no expected map, so an entry left over after
// a successful read makes the comparison fail.
const QMap<qint64, qint64> untouchedIdMap = idMap({{-100, -100}});

class IdToIdMapReadTest : public testing::TestWithParam<IdToIdCase>
{
};

// A successful read has to replace the old content, not add to it: ZeroBytesAreEmpty starts with
// one entry and must end with none. A failed read must keep that entry.
TEST_P(IdToIdMapReadTest, ReadsRecordsFromTheEndOrFailsOnAPartialWord)
{
    const IdToIdCase &c = GetParam();
    QMap<qint64, qint64> target = untouchedIdMap;
    LogCapture log;
    EXPECT_EQ(NetworkMessageUtil::fromByteArray(c.bytes(), &target), c.ok);
    EXPECT_EQ(target, c.ok ? c.expected : untouchedIdMap);
    EXPECT_EQ(log.texts(), *c.logLine ? QStringList{QString::fromLatin1(c.logLine)} : QStringList{});
}

// The length has to be a multiple of 8, not of 16. Three words are 24 bytes, one record and 8
// bytes to spare; the spare word is the first one, so the result is 22 to 33. 20 bytes are two
// words and 4 bytes, which fails. For a repeated key the first record wins, as happens when
// records are inserted from the end and each insert replaces the one before.
INSTANTIATE_TEST_SUITE_P(Records, IdToIdMapReadTest,
    testing::Values(
        IdToIdCase{"ZeroBytesAreEmpty", [] { return QByteArray(); }, true, {}, ""},
        IdToIdCase{"OneWordIsEmpty", [] { return entityMapSample("id_to_id_one_word"); }, true, {}, ""},
        IdToIdCase{"OddWordCountSkipsTheFirstWord", [] { return entityMapSample("id_to_id_three_words"); }, true,
                   idMap({{22, 33}}), ""},
        IdToIdCase{"RepeatedKeyFirstRecordWins", [] { return entityMapSample("id_to_id_repeated_key"); }, true,
                   idMap({{5, 1}}), ""},
        IdToIdCase{"ExtremeValues", [] { return entityMapSample("id_to_id_written"); }, true,
                   idMap({{Int64Min, 1}, {3, -1}, {Int64Max, 0}}), ""},
        IdToIdCase{"PartialWordFails", [] { return entityMapSample("id_to_id_twenty_bytes"); }, false, {},
                   "Invalid byteArray.length(): 20"},
        IdToIdCase{"OneByteFails", [] { return QByteArray(1, 'x'); }, false, {}, "Invalid byteArray.length(): 1"}),
    rowName<IdToIdCase>);

// The pairs are listed from the largest key down, yet the bytes must follow signed key order:
// Int64Min, 3, Int64Max. The ExtremeValues case reads the same sample, which ties writer and
// reader to one byte form.
TEST(IdToIdMapWriteTest, SixteenBytesPerEntryInKeyOrder)
{
    EXPECT_TRUE(NetworkMessageUtil::toByteArray(QMap<qint64, qint64>()).isEmpty());
    const QMap<qint64, qint64> map = idMap({{Int64Max, 0}, {3, -1}, {Int64Min, 1}});
    EXPECT_EQ(NetworkMessageUtil::toByteArray(map).toHex(), entityMapSample("id_to_id_written").toHex());
}

// Raw presence map

QMap<qint64, PresenceStatus> presenceMap(std::initializer_list<std::pair<qint64, PresenceStatus>> pairs)
{
    QMap<qint64, PresenceStatus> map;
    for (const auto &[key, value] : pairs)
        map.insert(key, value);
    return map;
}

// There is no flag for the result, because this reader is expected to return true in all the
// cases.
struct PresenceMapCase
{
    const char *name;
    // An empty string stands for zero bytes and is passed on without a sample lookup.
    const char *sample;
    QMap<qint64, PresenceStatus> expected;
    const char *logLine;
};

class PresenceMapReadTest : public testing::TestWithParam<PresenceMapCase>
{
};

// The target starts with user 99, which no case expects, so the old content has to go even when
// there are zero bytes to read.
TEST_P(PresenceMapReadTest, ReadsWholeRecordsAndNeverFails)
{
    const PresenceMapCase &c = GetParam();
    QMap<qint64, PresenceStatus> target = presenceMap({{99, PresenceStatus::Away}});
    LogCapture log;
    const QByteArray bytes = *c.sample ? entityMapSample(QString::fromLatin1(c.sample)) : QByteArray();
    EXPECT_TRUE(NetworkMessageUtil::fromByteArray(bytes, &target));
    EXPECT_EQ(target, c.expected);
    EXPECT_EQ(log.texts(), *c.logLine ? QStringList{QString::fromLatin1(c.logLine)} : QStringList{});
}

// Bytes after the last whole record are dropped without a log line. For a repeated user the last
// record wins, the reverse of the id-to-id map. Status 4 does not fail the read: it is stored as
// Undefined and the number is logged.
INSTANTIATE_TEST_SUITE_P(Records, PresenceMapReadTest,
    testing::Values(
        PresenceMapCase{"ZeroBytes", "", {}, ""},
        PresenceMapCase{"TwoRecords", "presence_written",
                        presenceMap({{-4, PresenceStatus::Available}, {8, PresenceStatus::BusyMeeting}}), ""},
        PresenceMapCase{"TrailingPartialRecordIsDropped", "presence_two_and_two_bytes",
                        presenceMap({{-4, PresenceStatus::Available}, {8, PresenceStatus::BusyMeeting}}), ""},
        PresenceMapCase{"RepeatedUserLastRecordWins", "presence_repeated_user",
                        presenceMap({{7, PresenceStatus::Available}}), ""},
        PresenceMapCase{"UnknownStatusReadsAsUndefined", "presence_status_four",
                        presenceMap({{1, PresenceStatus::Undefined}}), "Unexpected intValue: 4"}),
    rowName<PresenceMapCase>);

// User 8 is inserted first, but signed key order puts -4 in front. Two entries of 9 bytes make 18,
// checked apart from the hex so that a wrong record width shows up as a plain number.
TEST(PresenceMapWriteTest, NineBytesPerEntryInKeyOrder)
{
    const QMap<qint64, PresenceStatus> map =
        presenceMap({{8, PresenceStatus::BusyMeeting}, {-4, PresenceStatus::Available}});
    const QByteArray bytes = NetworkMessageUtil::toByteArray(map);
    EXPECT_EQ(bytes.size(), 18);
    EXPECT_EQ(bytes.toHex(), entityMapSample("presence_written").toHex());
}

// Id-to-bytes map

ArgList idToBytesArgs(std::function<void(ArgList &)> fill)
{
    // Nothing here forces pairs of key and bytes, so the failure cases can use the same helper for
    // malformed lists.
    ArgList args;
    fill(args);
    return args;
}

TEST(IdToBytesMapTest, WrittenInKeyOrderAndReadBack)
{
    QMap<qint64, QByteArray> map;
    map.insert(3, QByteArray());
    map.insert(1, "ab");
    const QByteArray bytes = NetworkMessageUtil::toByteArray(map);
    EXPECT_EQ(bytes.toHex(), entityMapSample("id_to_bytes_written").toHex());
    QMap<qint64, QByteArray> read;
    EXPECT_TRUE(NetworkMessageUtil::fromByteArray(bytes, &read));
    // QByteArray treats null and empty as equal, so this holds for key 3 whether its value comes
    // back null or empty.
    EXPECT_EQ(read, map);
}

// A QMap cannot hold a key twice, so the repeated key has to be built as a list and read through
// fromArgs. The last pair wins here, unlike in the raw id-to-id map.
TEST(IdToBytesMapTest, RepeatedKeyLastPairWins)
{
    const ArgList args = idToBytesArgs([](ArgList &a) {
        a.addInt64(1);
        a.addByteArray("first");
        a.addInt64(1);
        a.addByteArray("second");
    });
    QMap<qint64, QByteArray> read;
    EXPECT_TRUE(NetworkMessageUtil::fromArgs(args, &read));
    EXPECT_EQ(read.value(1), "second");
    EXPECT_EQ(read.size(), 1);
}

struct IdToBytesFailureCase
{
    const char *name;
    std::function<QByteArray()> bytes;
    // Takes the case's bytes because the expected line quotes the items that were rejected.
    std::function<QString(const QByteArray &)> logLine;
    // When true the test parses the bytes itself and calls fromArgs. Such a case needs bytes that
    // form a valid list, or the ASSERT stops it before the read.
    bool viaArgs;
};

class IdToBytesMapFailureTest : public testing::TestWithParam<IdToBytesFailureCase>
{
};

// Both malformed lists begin with a good pair, 1 and "x". A reader that filled the target while it
// went along would leave that pair behind, and the comparison with the earlier content would fail.
TEST_P(IdToBytesMapFailureTest, FailsOnceWithTheTargetUntouched)
{
    const IdToBytesFailureCase &c = GetParam();
    QMap<qint64, QByteArray> target;
    target.insert(-1, "kept");
    const QMap<qint64, QByteArray> before = target;
    const QByteArray bytes = c.bytes();
    LogCapture log;
    if (c.viaArgs) {
        ArgList args;
        ASSERT_TRUE(ArgList::fromByteArray(bytes, &args));
        EXPECT_FALSE(NetworkMessageUtil::fromArgs(args, &target));
    } else {
        EXPECT_FALSE(NetworkMessageUtil::fromByteArray(bytes, &target));
    }
    EXPECT_EQ(target, before);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{c.logLine(bytes)});
    // Together with the line above this rules out messages of other severities as well as a second
    // critical one.
    EXPECT_EQ(log.count(), 1);
}

// One complete pair and a key without its bytes.
QByteArray threeItems()
{
    return idToBytesArgs([](ArgList &a) {
                a.addInt64(1);
                a.addByteArray("x");
                a.addInt64(2);
            })
        .toByteArray();
}

// Four items, so the count is even and only the type of the third item is wrong.
QByteArray secondKeyAnInt32()
{
    return idToBytesArgs([](ArgList &a) {
                a.addInt64(1);
                a.addByteArray("x");
                a.addInt32(2);
                a.addByteArray("y");
            })
        .toByteArray();
}

INSTANTIATE_TEST_SUITE_P(Failures, IdToBytesMapFailureTest,
    testing::Values(IdToBytesFailureCase{"OddItemCount", threeItems, wrongArgsLine, false},
                    IdToBytesFailureCase{"OddItemCountGivenAsArgs", threeItems, wrongArgsLine, true},
                    IdToBytesFailureCase{"KeyOfAnotherType", secondKeyAnInt32, wrongArgsLine, false},
                    IdToBytesFailureCase{"NoArgList", [] { return QByteArray("\xff", 1); },
                                         [](const QByteArray &) { return QStringLiteral("Cannot create args"); },
                                         false}),
    rowName<IdToBytesFailureCase>);

// Relations and relation lists

TEST(UserToRoomRelationFormTest, WrittenAsThreeItemsAndReadBack)
{
    const UserToRoomRelation relation(7, 100, sampleModeratorRelationProperties());
    const QByteArray bytes = NetworkMessageUtil::toByteArray(relation);
    EXPECT_EQ(bytes.toHex(), entityMapSample("relation_written").toHex());
    UserToRoomRelation read;
    EXPECT_TRUE(NetworkMessageUtil::fromByteArray(bytes, &read));
    EXPECT_EQ(read, relation);
}

// The bytes do not carry nullness: a null relation is written as three items like any other and
// comes back as a relation with both ids 0.
TEST(UserToRoomRelationFormTest, NullRelationReadsBackNotNull)
{
    const QByteArray bytes = NetworkMessageUtil::toByteArray(UserToRoomRelation());
    ArgList args;
    ASSERT_TRUE(ArgList::fromByteArray(bytes, &args));
    EXPECT_EQ(args.count(), 3);
    UserToRoomRelation read;
    EXPECT_TRUE(NetworkMessageUtil::fromByteArray(bytes, &read));
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.userId(), 0);
    EXPECT_EQ(read.roomId(), 0);
}

// User 9 stands before user 2, so a reader or writer that sorted the list would fail here. The
// chart's relations, by contrast, do come back sorted.
TEST(UserToRoomRelationFormTest, ListKeepsTheOrderOfTheBytes)
{
    const QList<UserToRoomRelation> relations{UserToRoomRelation(9, 1, UserToRoomRelationProperties()),
                                              UserToRoomRelation(2, 5, sampleModeratorRelationProperties())};
    QList<UserToRoomRelation> read;
    EXPECT_TRUE(NetworkMessageUtil::fromByteArray(NetworkMessageUtil::toByteArray(relations), &read));
    EXPECT_EQ(read, relations);
    EXPECT_TRUE(NetworkMessageUtil::toByteArray(QList<UserToRoomRelation>()).isEmpty());
    // The list still holds the two relations read above, so this also shows that zero bytes clear
    // the target.
    EXPECT_TRUE(NetworkMessageUtil::fromByteArray(QByteArray(), &read));
    EXPECT_TRUE(read.isEmpty());
}

TEST(EntityPageFormTest, PagesReadBackInOrder)
{
    EntityPageList pages;
    pages.append(EntityPage(10, 1, QByteArray(20, 'h')));
    pages.append(EntityPage(Int64Min, Int64Max, QByteArray()));
    EntityPageList read;
    EXPECT_TRUE(NetworkMessageUtil::fromByteArray(NetworkMessageUtil::toByteArray(pages), &read));
    EXPECT_EQ(read, pages);
    EXPECT_TRUE(NetworkMessageUtil::fromByteArray(QByteArray(), &read));
    EXPECT_TRUE(read.isEmpty());
}

// Readers that fail: the exact lines, one per level, and the target untouched.

template <typename T>
struct Failing
{
    // Returns the reason as text, so a failed case tells a read that wrongly succeeded from one
    // that failed but altered the target. T needs a copy constructor and operator==, and a
    // fromByteArray overload that takes a pointer to it.
    static testing::AssertionResult read(const QByteArray &bytes, const T &before)
    {
        T target = before;
        if (NetworkMessageUtil::fromByteArray(bytes, &target))
            return testing::AssertionFailure() << "the read succeeded";
        if (!(target == before))
            return testing::AssertionFailure() << "the read failed but changed the target";
        return testing::AssertionSuccess();
    }
};

struct NestedFailureCase
{
    const char *name;
    std::function<QByteArray()> bytes;
    std::function<testing::AssertionResult(const QByteArray &)> failsUntouched;
    // The expected critical lines in the order they are logged, the innermost reader first.
    std::function<QStringList(const QByteArray &)> logLines;
};

class NestedFormFailureTest : public testing::TestWithParam<NestedFailureCase>
{
};

// When a nested part is bad, its reader logs and then the reader around it logs too. The last
// check compares the total with the critical count, so a warning or debug line also fails the
// case.
TEST_P(NestedFormFailureTest, LogsOncePerLevelAndLeavesTheTarget)
{
    const NestedFailureCase &c = GetParam();
    const QByteArray bytes = c.bytes();
    LogCapture log;
    EXPECT_TRUE(c.failsUntouched(bytes));
    EXPECT_EQ(log.texts(QtCriticalMsg), c.logLines(bytes));
    EXPECT_EQ(log.count(), log.count(QtCriticalMsg));
}

// This lambda and those after it fix the type and a non-empty starting value, so that one table
// can hold cases for different forms.
const auto relationFails = [](const QByteArray &bytes) {
    return Failing<UserToRoomRelation>::read(bytes, UserToRoomRelation(1, 2, UserToRoomRelationProperties()));
};
const auto relationListFails = [](const QByteArray &bytes) {
    return Failing<QList<UserToRoomRelation>>::read(bytes, {UserToRoomRelation(1, 2, {})});
};
const auto pageFails = [](const QByteArray &bytes) {
    return Failing<EntityPage>::read(bytes, EntityPage(1, 2, "h"));
};
const auto pageListFails = [](const QByteArray &bytes) {
    EntityPageList before;
    before.append(EntityPage(1, 2, "h"));
    return Failing<EntityPageList>::read(bytes, before);
};
const auto chartFails = [](const QByteArray &bytes) {
    return Failing<UsersToRoomsChart>::read(bytes, sampleUsersToRoomsChart());
};
const auto onlyWrongArgs = [](const QByteArray &bytes) { return QStringList{wrongArgsLine(bytes)}; };

// The list reader itself meets the wrong type here, so no relation reader logs and one line is
// expected.
QByteArray listWithSecondItemAnInt64()
{
    ArgList args;
    args.addByteArray(NetworkMessageUtil::toByteArray(UserToRoomRelation(1, 2, {})));
    args.addInt64(5);
    return args.toByteArray();
}

// The second item has the right type, but as an empty item list it is no relation. Both the
// relation reader and the list reader log.
QByteArray listWithAnEmptyElement()
{
    ArgList args;
    args.addByteArray(NetworkMessageUtil::toByteArray(UserToRoomRelation(1, 2, {})));
    args.addByteArray(QByteArray());
    return args.toByteArray();
}

QByteArray pageListWithAShortPage()
{
    ArgList page;
    page.addInt64(1);
    page.addInt64(2);
    ArgList args;
    args.addByteArray(page.toByteArray());
    return args.toByteArray();
}

// The other two parts are zero bytes, which read as an empty map and an empty list, so only the
// user map can make the chart fail.
QByteArray chartWithUserMapBytes(const QByteArray &userMapBytes)
{
    ArgList args;
    args.addInt64(1);
    args.addByteArray(userMapBytes);
    args.addByteArray(QByteArray());
    args.addByteArray(QByteArray());
    return args.toByteArray();
}

QByteArray chartWithRelationListBytes(const QByteArray &relationListBytes)
{
    ArgList args;
    args.addInt64(1);
    args.addByteArray(QByteArray());
    args.addByteArray(QByteArray());
    args.addByteArray(relationListBytes);
    return args.toByteArray();
}

// The item for the relations is absent altogether, which differs from an empty byte array in its
// place.
QByteArray threeItemChart()
{
    ArgList args;
    args.addInt64(1);
    args.addByteArray(QByteArray());
    args.addByteArray(QByteArray());
    return args.toByteArray();
}

INSTANTIATE_TEST_SUITE_P(Forms, NestedFormFailureTest,
    testing::Values(
        NestedFailureCase{"RelationFromZeroBytes", [] { return QByteArray(); }, relationFails, onlyWrongArgs},
        NestedFailureCase{"RelationNoArgList", [] { return QByteArray("\x63", 1); }, relationFails,
                          [](const QByteArray &) { return QStringList{"Cannot create args"}; }},
        NestedFailureCase{"RelationListSecondItemAnInt64", listWithSecondItemAnInt64, relationListFails,
                          onlyWrongArgs},
        NestedFailureCase{"RelationListBadElementLogsTwice", listWithAnEmptyElement, relationListFails,
                          [](const QByteArray &bytes) {
                              return QStringList{wrongArgsLine(QByteArray()), wrongArgsLine(bytes)};
                          }},
        NestedFailureCase{"PageFromZeroBytes", [] { return QByteArray(); }, pageFails, onlyWrongArgs},
        NestedFailureCase{"PageListShortPageLogsTwice", pageListWithAShortPage, pageListFails,
                          [](const QByteArray &bytes) {
                              // The inner line quotes the page's own items, so the page is taken
                              // back out of the list before its line is built.
                              ArgList args;
                              QByteArray page;
                              EXPECT_TRUE(ArgList::fromByteArray(bytes, &args) && args.getByteArray(0, &page));
                              return QStringList{wrongArgsLine(page), wrongArgsLine(bytes)};
                          }},
        NestedFailureCase{"ChartFromZeroBytes", [] { return QByteArray(); }, chartFails, onlyWrongArgs},
        NestedFailureCase{"ChartMissingRelations", threeItemChart, chartFails, onlyWrongArgs},
        NestedFailureCase{"ChartWithAPartialWordInItsUserMap",
                          [] { return chartWithUserMapBytes(entityMapSample("id_to_id_twenty_bytes")); }, chartFails,
                          [](const QByteArray &bytes) {
                              // The raw map has no item list to quote and reports its length; the
                              // chart then reports its whole list.
                              return QStringList{"Invalid byteArray.length(): 20", wrongArgsLine(bytes)};
                          }},
        NestedFailureCase{"ChartWithABadRelationList",
                          [] { return chartWithRelationListBytes(listWithSecondItemAnInt64()); }, chartFails,
                          [](const QByteArray &bytes) {
                              return QStringList{wrongArgsLine(listWithSecondItemAnInt64()), wrongArgsLine(bytes)};
                          }},
        NestedFailureCase{"ChartNoArgList", [] { return QByteArray("\x08\x01", 2); }, chartFails,
                          [](const QByteArray &) { return QStringList{"Cannot create args"}; }}),
    rowName<NestedFailureCase>);

// The function and file must be those of the reader. Where they come from Qt's message context, a
// release build fills them only if QT_MESSAGELOGCONTEXT is defined.
TEST(EntityMapFormLogTest, LinesNameTheReadingFunction)
{
    LogCapture log;
    UsersToRoomsChart chart;
    EXPECT_FALSE(NetworkMessageUtil::fromByteArray(QByteArray(), &chart));
    ASSERT_EQ(log.entries().size(), 1);
    const CapturedLogEntry entry = log.entries().first();
    EXPECT_TRUE(entry.function.contains("NetworkMessageUtil::fromByteArray")) << entry.function.toStdString();
    EXPECT_TRUE(entry.file.endsWith("NetworkMessageUtil.cpp")) << entry.file.toStdString();
}

// Users-to-rooms chart

TEST(UsersToRoomsChartFormTest, MatchesTheIndependentBytesAndReadsBack)
{
    const UsersToRoomsChart chart = sampleUsersToRoomsChart();
    const QByteArray bytes = NetworkMessageUtil::toByteArray(chart);
    EXPECT_EQ(bytes.toHex(), entityMapSample("chart_written").toHex());
    UsersToRoomsChart read;
    EXPECT_TRUE(NetworkMessageUtil::fromByteArray(bytes, &read));
    EXPECT_EQ(read, chart);
    EXPECT_EQ(read.calcChecksum(), chart.calcChecksum());
}

// Four relations go in and three come back: user 5 with room 1 occurs twice and is kept once. The
// order is by user and then by room, so the rooms of user 2 come as 4 and 9 before user 5.
TEST(UsersToRoomsChartFormTest, RelationsReadBackOrderedOncePerUserAndRoom)
{
    UserToRoomRelationProperties muted;
    muted.m_isNotificationsMuted = true;
    const UsersToRoomsChart written(3, {}, {},
                                    {UserToRoomRelation(5, 1, sampleModeratorRelationProperties()),
                                     UserToRoomRelation(2, 9, {}), UserToRoomRelation(5, 1, muted),
                                     UserToRoomRelation(2, 4, {})});
    UsersToRoomsChart read;
    EXPECT_TRUE(NetworkMessageUtil::fromByteArray(NetworkMessageUtil::toByteArray(written), &read));
    ASSERT_EQ(read.userToRoomRelations().size(), 3);
    EXPECT_EQ(read.userToRoomRelations().at(0).roomId(), 4);
    EXPECT_EQ(read.userToRoomRelations().at(1).roomId(), 9);
    EXPECT_EQ(read.userToRoomRelations().at(2).userId(), 5);
}

// As with a single relation, nullness is lost on the way: the result equals a chart with id 0 and
// empty parts.
TEST(UsersToRoomsChartFormTest, NullChartReadsBackNotNull)
{
    UsersToRoomsChart read;
    EXPECT_TRUE(NetworkMessageUtil::fromByteArray(NetworkMessageUtil::toByteArray(UsersToRoomsChart()), &read));
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read, UsersToRoomsChart(0, {}, {}, {}));
}

} // namespace
