/*
 * Checks the room engine's single calls: creating, updating and finding rooms, the queries, and
 * the refusals with their log lines. The fixture commits a fixed set of users, rooms and
 * relations, one room of which is then removed from outside so that two relations point nowhere.
 * Tests call the engine, read its answers, events and log, and compare the rows through the
 * sqlite3 program, which requires the turn to be committed first. Cases that differ only in their
 * input are tables of rows that feed a parameterised test.
 */
#include "EngineFixture.h"
#include "LogCapture.h"
#include "RoomEngine.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "dao/RoomDao.h"
#include "events/RoomCreatedEngineEvent.h"
#include "events/RoomUpdatedEngineEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reduces a room set to its ids, so that a check compares plain lists; the expected lists are
// written in ascending order.
QList<qint64> roomIdsOf(const RoomSet &rooms)
{
    return rooms.roomIds().values();
}

// Users 1 to 5. Public rooms 10 {1, 2} and 20 {1, 3}; private rooms 40 {1, 2}, 41 {1, 2}, 42 {2, 3}, 43 {3} and
// 44 {4, 5}. Users 4 and 5 also keep relations to room 35, whose row was deleted behind the storage's back.
class RoomEngineImplTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        addUsers({1, 2, 3, 4, 5});
        addRooms({10, 20});
        // Room 35 is first created like the others, so that the relations of users 4 and 5 can be
        // written to a room that exists.
        const qint64 privateRooms[] = {35, 40, 41, 42, 43, 44};
        for (qint64 roomId : privateRooms)
            addPrivateRoom(roomId);
        const qint64 relations[][2] = {{1, 10}, {2, 10}, {1, 20}, {3, 20}, {4, 35}, {5, 35}, {1, 40}, {2, 40},
                                       {1, 41}, {2, 41}, {2, 42}, {3, 42}, {3, 43}, {4, 44}, {5, 44}};
        for (const auto &pair : relations)
            addRelation(pair[0], pair[1]);
        // The commit must come before the outside delete, which works on the file and cannot see
        // rows of an open transaction.
        finishTurn();
        // The sqlite3 program does not enforce foreign keys, so it can leave relations to a room that is gone.
        SqliteCli(databasePath()).run(QStringLiteral("DELETE FROM ROOM WHERE ROOM_ID = 35"));
    }

    void addPrivateRoom(qint64 roomId)
    {
        // The two times differ from each other and from room to room: room 40 gets 5040 and 6040.
        writer().roomDao()->insertRoom(
            Room(roomId, RoomType::Private, QString(), RoomProperties(), 5000 + roomId, 6000 + roomId));
    }

    RoomEngine *rooms() { return engine().roomEngine(); }

    // Commits the turn and asks the sqlite3 program.
    QString stored(const QString &select)
    {
        // Without the commit the program would miss what the engine has just written.
        finishTurn();
        return SqliteCli(databasePath()).run(select);
    }
};

// A createRoom call that must be refused: the room, up to two relations, and the log line
// expected.
struct CreateRoomRow
{
    const char *name;
    // 0 for the null room.
    qint64 roomId;
    // Each relation is (user, room); a user id of 0 leaves that relation out.
    qint64 firstUserId;
    // Kept apart from the room's own id, so that a row can pair a room with a relation to another
    // one.
    qint64 firstRoomId;
    qint64 secondUserId;
    qint64 secondRoomId;
    // "%1" stands for the text form of the null room.
    const char *line;
};

void PrintTo(const CreateRoomRow &row, std::ostream *out)
{
    *out << row.name;
}

class CreateRoomRefusalTest : public RoomEngineImplTest, public testing::WithParamInterface<CreateRoomRow>
{
};

// Every row breaks one rule of createRoom. The refusal is one critical log line and no exception,
// and it must come before anything is written or announced.
TEST_P(CreateRoomRefusalTest, OneCriticalLineNothingStoredNoEvent)
{
    const CreateRoomRow &row = GetParam();
    // The default-constructed room is the null room that the engine has to reject.
    const Room room = row.roomId == 0 ? Room()
                                      : Room(row.roomId, RoomType::Public, QStringLiteral("New"), RoomProperties(),
                                             7, 8);
    UserToRoomRelationSet relations;
    if (row.firstUserId != 0)
        relations.insert(relation(row.firstUserId, row.firstRoomId));
    if (row.secondUserId != 0)
        relations.insert(relation(row.secondUserId, row.secondRoomId));
    // Read before the logs are set up, as the call also finishes the turn.
    const QString before = stored("SELECT COUNT(*) FROM ROOM; SELECT COUNT(*) FROM USER_TO_ROOM_RELATION");
    EventLog events(&engine());
    LogCapture log;

    rooms()->createRoom(room, relations);

    const QString line = QString::fromLatin1(row.line);
    // Only the null-room line has a place for arg to fill; on a line without one, Qt would log a
    // warning of its own.
    EXPECT_EQ(log.texts(), QStringList{row.roomId == 0 ? line.arg(Room().toString()) : line});
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    EXPECT_TRUE(events.types().isEmpty());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM ROOM; SELECT COUNT(*) FROM USER_TO_ROOM_RELATION"), before);
    // Equal counts alone do not show which rows are there, so room 30 and its relations are looked
    // for directly. Room 10 of the "existingRoom" row is rightly still stored and is left out.
    if (row.roomId == 30) {
        EXPECT_TRUE(rooms()->findRoomByRoomId(30).isNull());
        EXPECT_EQ(stored("SELECT COUNT(*) FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = 30"), QStringLiteral("0"));
    }
}

// Apart from the fault under test the arguments are valid: in "existingRoom", user 3 exists and is
// not yet in room 10, so the refusal can only come from the room. In the last row, user 2's
// relation names room 31 while the room is 30.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CreateRoomRefusalTest,
    testing::Values(
        CreateRoomRow{"nullRoom", 0, 1, 30, 0, 0, "Wrong room argument: \"%1\""},
        CreateRoomRow{"noRelations", 30, 0, 0, 0, 0, "Wrong userToRoomRelations argument: is empty"},
        CreateRoomRow{"existingRoom", 10, 3, 10, 0, 0, "Room already exists with roomId= 10"},
        // The first relation (user 1) passes and must not be written either.
        CreateRoomRow{"secondUserMissing", 30, 1, 30, 99, 30, "Wrong UserToRoomRelation: user not found by userId: 99"},
        CreateRoomRow{"secondRelationOfAnotherRoom", 30, 1, 30, 2, 31,
                      "Wrong UserToRoomRelation: userToRoomRelation.roomId() != room.roomId()"}),
    rowName<CreateRoomRow>);

TEST_F(RoomEngineImplTest, CreateRoomStoresTheRoomAndItsRelationsWithOneEvent)
{
    UserToRoomRelationSet relations;
    // User 3 goes in before user 1; the query below sorts by user id, so the order of insertion
    // does not matter.
    relations.insert(relation(3, 30, true));
    relations.insert(relation(1, 30));
    EventLog events(&engine());
    LogCapture log;

    rooms()->createRoom(Room(30, RoomType::Public, QStringLiteral("New"), RoomProperties(), 7, 8), relations);

    // The relations are written without events of their own.
    EXPECT_EQ(events.texts(), QStringList{QStringLiteral("RoomCreatedEngineEvent[m_roomId=30]")});
    // A successful creation is silent at every log level, unlike deleting a room, which logs its
    // start and end.
    EXPECT_EQ(log.count(), 0);
    // The first output line is the room row, and the two after it are its members 1 and 3.
    EXPECT_EQ(stored("SELECT ROOM_ID, ROOM_TYPE, ROOM_NAME, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS FROM ROOM "
                     "WHERE ROOM_ID = 30; SELECT USER_ID FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = 30 ORDER BY 1"),
              QStringLiteral("30|1|New|7|8\n1\n3"));
}

TEST_F(RoomEngineImplTest, UpdateRoomReplacesAllButTheCreatedTime)
{
    EventLog events(&engine());
    // The room passed in carries 1 as its created time, but the row must keep the 5010 it was
    // stored with; the name and the modified time 9999 are taken over.
    rooms()->updateRoom(Room(10, RoomType::Public, QStringLiteral("Renamed"), RoomProperties(), 1, 9999));
    EXPECT_EQ(events.texts(), QStringList{QStringLiteral("RoomUpdatedEngineEvent[m_roomId=10]")});
    EXPECT_EQ(stored("SELECT ROOM_NAME, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS FROM ROOM WHERE ROOM_ID = 10"),
              QStringLiteral("Renamed|5010|9999"));
}

// Picks one of the operations that need a stored room.
struct MissingRoomRow
{
    const char *name;
    int operation; // 0 update, 1 delete, 2 clear the chat history
};

void PrintTo(const MissingRoomRow &row, std::ostream *out)
{
    *out << row.name;
}

class MissingRoomTest : public RoomEngineImplTest, public testing::WithParamInterface<MissingRoomRow>
{
};

// Room 99 does not exist. The three operations share one refusal text, whose quotation marks are
// part of the logged line, and none of them throws.
TEST_P(MissingRoomTest, RefusedWithTheRoomNotFoundTextAndNothingChanged)
{
    const QString before = SqliteCli(databasePath()).allRowsButIdCounter();
    EventLog events(&engine());
    LogCapture log;
    switch (GetParam().operation) {
    case 0:
        rooms()->updateRoom(Room(99, RoomType::Public, QStringLiteral("Ghost"), RoomProperties(), 1, 2));
        break;
    case 1:
        rooms()->deleteRoom(99);
        break;
    default:
        rooms()->clearChatHistory(99, TimeRange(0, 1000000));
        break;
    }
    EXPECT_EQ(log.texts(), QStringList{QStringLiteral("\"Room not found by roomId=99.\"")});
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    EXPECT_TRUE(events.types().isEmpty());
    // Commits first, so that a stray write would be in the file when it is compared.
    finishTurn();
    EXPECT_EQ(SqliteCli(databasePath()).allRowsButIdCounter(), before);
}

INSTANTIATE_TEST_SUITE_P(Operations, MissingRoomTest,
                         testing::Values(MissingRoomRow{"update", 0}, MissingRoomRow{"delete", 1},
                                         MissingRoomRow{"clearChatHistory", 2}),
                         rowName<MissingRoomRow>);

// A pair of users, the private room expected for them, and whether the search meets a relation
// without a room.
struct FindPrivateRoomRow
{
    const char *name;
    qint64 userId;
    qint64 otherUserId;
    // 0 for the null room.
    qint64 roomId;
    // True when the search runs into the missing room 35, which costs one critical line and gives
    // the null room.
    bool foreignKeyLine;
};

void PrintTo(const FindPrivateRoomRow &row, std::ostream *out)
{
    *out << row.name;
}

class FindPrivateRoomTest : public RoomEngineImplTest, public testing::WithParamInterface<FindPrivateRoomRow>
{
};

// The search takes the shared rooms by ascending id, skips public ones and returns the first
// private one. Finding none is an ordinary answer and logs nothing.
TEST_P(FindPrivateRoomTest, TheLowestSharedPrivateRoom)
{
    const FindPrivateRoomRow &row = GetParam();
    LogCapture log;
    const Room room = rooms()->findPrivateRoom(row.userId, row.otherUserId);
    EXPECT_EQ(room.isNull() ? 0 : room.roomId(), row.roomId);
    EXPECT_EQ(log.texts(), row.foreignKeyLine ? QStringList{QStringLiteral("Foreign key violation. Must never happen.")}
                                              : QStringList());
    EXPECT_EQ(log.count(QtCriticalMsg), row.foreignKeyLine ? 1 : 0);
}

// Users 1 and 2 share 10, 40 and 41; 10 is public, so 40 wins. For a user paired with oneself,
// only a room without other members counts: user 3 gets 43 and not 42, which user 2 is in, and
// user 2 gets none, as each of that user's private rooms has a second member.
INSTANTIATE_TEST_SUITE_P(
    Pairs, FindPrivateRoomTest,
    testing::Values(FindPrivateRoomRow{"lowestOfTwoShared", 1, 2, 40, false},
                    FindPrivateRoomRow{"otherOrder", 2, 1, 40, false},
                    FindPrivateRoomRow{"sharedPublicRoomOnly", 1, 3, 0, false},
                    FindPrivateRoomRow{"nothingShared", 1, 5, 0, false},
                    FindPrivateRoomRow{"unknownUser", 99, 1, 0, false},
                    // Room 35 comes first and stops the search before private room 44.
                    FindPrivateRoomRow{"relationToAMissingRoom", 4, 5, 0, true},
                    FindPrivateRoomRow{"oneselfAlone", 3, 3, 43, false},
                    FindPrivateRoomRow{"oneselfOnlyWithOthers", 2, 2, 0, false},
                    FindPrivateRoomRow{"oneselfMeetingAMissingRoom", 5, 5, 0, true}),
    rowName<FindPrivateRoomRow>);

// A pair of users, the log line expected from each of two equal calls, and the members of the room
// made, if any.
struct CreatePrivateRoomRow
{
    const char *name;
    qint64 userId;
    qint64 otherUserId;
    // The lines of the first and of the second call.
    const char *firstLine;
    // When the first call makes a room, the second must find it and refuse; when the first fails,
    // the second fails in the same way.
    const char *secondLine;
    // The members of the one room made, joined by ","; null when none is made.
    const char *members;
};

void PrintTo(const CreatePrivateRoomRow &row, std::ostream *out)
{
    *out << row.name;
}

class CreatePrivateRoomTest : public RoomEngineImplTest, public testing::WithParamInterface<CreatePrivateRoomRow>
{
};

// Calls createPrivateRoom twice with the same users and compares the list of rooms from before and
// after, so that a second room for the pair would be noticed.
TEST_P(CreatePrivateRoomTest, CalledTwiceMakesAtMostOneRoom)
{
    const CreatePrivateRoomRow &row = GetParam();
    const QStringList roomsBefore = stored("SELECT ROOM_ID FROM ROOM").split(QLatin1Char('\n'));
    EventLog events(&engine());
    LogCapture log;

    rooms()->createPrivateRoom(row.userId, row.otherUserId);
    const QStringList firstLines = log.texts();
    // Empties the log, so that the lines of the second call are not mixed with those of the first.
    log.clear();
    rooms()->createPrivateRoom(row.userId, row.otherUserId);

    // A null pointer in the row means that the call logs nothing.
    const auto lines = [](const char *line) { return line ? QStringList{QString::fromLatin1(line)} : QStringList(); };
    EXPECT_EQ(firstLines, lines(row.firstLine));
    EXPECT_EQ(log.texts(), lines(row.secondLine));
    const QStringList roomsAfter = stored("SELECT ROOM_ID FROM ROOM").split(QLatin1Char('\n'));
    if (!row.members) {
        EXPECT_EQ(roomsAfter, roomsBefore);
        EXPECT_TRUE(events.types().isEmpty());
        // No room was made, so the checks of the new room below have nothing to look at.
        return;
    }
    ASSERT_EQ(roomsAfter.size(), roomsBefore.size() + 1);
    // createPrivateRoom is not asked for an id here; the new room is found by its pair of users.
    const Room room = rooms()->findPrivateRoom(row.userId, row.otherUserId);
    ASSERT_FALSE(room.isNull());
    // The id must be a new one, not that of a room the pair shared before.
    EXPECT_FALSE(roomsBefore.contains(QString::number(room.roomId())));
    EXPECT_EQ(rooms()->findPrivateRoom(row.otherUserId, row.userId), room);
    // One event for both calls: the refused second call announces nothing.
    EXPECT_EQ(events.texts(), QStringList{QStringLiteral("RoomCreatedEngineEvent[m_roomId=%1]").arg(room.roomId())});
    EXPECT_EQ(room.roomType(), RoomType::Private);
    EXPECT_TRUE(room.roomName().isEmpty());
    EXPECT_EQ(room.properties(), RoomProperties());
    EXPECT_EQ(room.createdUtcMillis(), room.lastModifiedUtcMillis());
    EXPECT_EQ(stored(QStringLiteral("SELECT group_concat(USER_ID) FROM (SELECT USER_ID FROM USER_TO_ROOM_RELATION "
                                    "WHERE ROOM_ID = %1 ORDER BY 1)")
                         .arg(room.roomId())),
              QString::fromLatin1(row.members));
}

// User 1 paired with oneself gets a room with the single member 1, as rooms 40 and 41 also hold
// user 2. The two missing-user rows log different texts: a missing second user is reported as
// such, while a missing first user gets the same text as a relation refused by createRoom.
INSTANTIATE_TEST_SUITE_P(
    Pairs, CreatePrivateRoomTest,
    testing::Values(
        CreatePrivateRoomRow{"sharingOnlyAPublicRoom", 1, 3, nullptr, "Private room already exists", "1,3"},
        CreatePrivateRoomRow{"otherOrderOfIds", 3, 1, nullptr, "Private room already exists", "1,3"},
        CreatePrivateRoomRow{"oneself", 1, 1, nullptr, "Private room already exists", "1"},
        CreatePrivateRoomRow{"alreadySharingOne", 1, 2, "Private room already exists", "Private room already exists",
                             nullptr},
        CreatePrivateRoomRow{"otherUserMissing", 1, 99, "\"User not found by user-id=99\"",
                             "\"User not found by user-id=99\"", nullptr},
        CreatePrivateRoomRow{"firstUserMissing", 99, 1, "Wrong UserToRoomRelation: user not found by userId: 99",
                             "Wrong UserToRoomRelation: user not found by userId: 99", nullptr}),
    rowName<CreatePrivateRoomRow>);

TEST_F(RoomEngineImplTest, QueriesFilterTheStoredRooms)
{
    EXPECT_EQ(roomIdsOf(rooms()->selectAllRooms()), (QList<qint64>{10, 20, 40, 41, 42, 43, 44}));
    // The ids asked for hold a duplicate 44, the deleted room 35 and the unknown 99; the answer
    // has each stored room once and skips the others without failing.
    EXPECT_EQ(roomIdsOf(rooms()->selectRoomsByRoomIds({44, 35, 99, 10, 44})), (QList<qint64>{10, 44}));
    EXPECT_EQ(roomIdsOf(rooms()->selectRoomsByUserId(1)), (QList<qint64>{10, 20, 40, 41}));
    // The relation to room 35 contributes nothing.
    EXPECT_EQ(roomIdsOf(rooms()->selectRoomsByUserId(4)), (QList<qint64>{44}));
    EXPECT_EQ(roomIdsOf(rooms()->selectRoomsByUserIdAndRoomType(1, RoomType::Private)), (QList<qint64>{40, 41}));
    EXPECT_EQ(roomIdsOf(rooms()->selectRoomsByUserIdAndRoomType(3, RoomType::Public)), (QList<qint64>{20}));
    EXPECT_EQ(rooms()->roomIdsByUserIdAndRoomType(3, RoomType::Private), FlatSet<qint64>({42, 43}));
    // An unknown user is not an error here, just a user without rooms.
    EXPECT_TRUE(rooms()->roomIdsByUserIdAndRoomType(99, RoomType::Private).isEmpty());
    EXPECT_EQ(rooms()->findRoomByRoomId(20).roomName(), QStringLiteral("Room 20"));
    EXPECT_TRUE(rooms()->findRoomByRoomId(35).isNull());
}

// User 4 still has a stored relation to room 35, but without the room row it does not count. User
// 3 and room 10 both exist and are simply not related.
TEST_F(RoomEngineImplTest, RelatedToARoomOnlyWhileTheRoomExists)
{
    EXPECT_TRUE(rooms()->isUserRelatedToRoom(4, 44));
    EXPECT_TRUE(rooms()->isUserRelatedToRoom(3, 20));
    EXPECT_FALSE(rooms()->isUserRelatedToRoom(3, 10));
    EXPECT_FALSE(rooms()->isUserRelatedToRoom(4, 35));
    EXPECT_FALSE(rooms()->isUserRelatedToRoom(99, 10));
}

// No room is created between the calls, so an id is used up by asking for it. Only the growth is
// checked, not the size of the step.
TEST_F(RoomEngineImplTest, NextRoomIdUsesUpOneIdPerCall)
{
    const qint64 first = rooms()->nextRoomId();
    const qint64 second = rooms()->nextRoomId();
    EXPECT_GT(second, first);
}

} // namespace
