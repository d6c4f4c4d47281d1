/*
 * Checks how a chart of users, rooms and relations is cut down to a byte budget. One test shows
 * that the counted bytes are an upper bound for the serialized answer; the other builds budgets
 * from the same counting functions and checks what is kept. Rooms are taken whole and in order,
 * then the remaining bytes go to users outside those rooms.
 */
#include "impl/handlers/rooms/UsersToRoomsChartFitting.h"

#include "messages/charts/UsersToRoomsChartResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using client_server_protocol::UsersToRoomsChartResponse;
using network_message_processor_impl::UsersToRoomsChartFitting;

namespace {

constexpr qint64 kTarget = 1;

// The target in rooms 10 (users 1 to 4), 20 (users 1 to 3) and 30 (users 1 and 2), and users 1 to 9 in sight.
UsersToRoomsChart chart()
{
    // Each time is 1000 plus the user id, so the target's is 1001, the value the last test looks
    // up.
    QMap<qint64, qint64> users;
    for (qint64 userId = 1; userId <= 9; ++userId)
        users.insert(userId, 1000 + userId);
    const QMap<qint64, qint64> rooms{{10, 110}, {20, 120}, {30, 130}};
    QList<UserToRoomRelation> relations;
    UserToRoomRelationProperties pinned;
    pinned.m_isPinned = true;
    // Gives 4 + 3 + 2 = 9 relations. User 2 is pinned in its rooms, so the relations do not all
    // carry the same properties.
    for (const auto &[roomId, members] : {std::pair{10, 4}, {20, 3}, {30, 2}}) {
        for (qint64 userId = 1; userId <= members; ++userId)
            relations.append(UserToRoomRelation(userId, roomId, userId == 2 ? pinned : UserToRoomRelationProperties()));
    }
    // The loop above produces them room by room; the chart gets them by user and then by room:
    // (1,10), (1,20), (1,30), (2,10) and so on.
    std::sort(relations.begin(), relations.end(), [](const UserToRoomRelation &a, const UserToRoomRelation &b) {
        return std::pair(a.userId(), a.roomId()) < std::pair(b.userId(), b.roomId());
    });
    return UsersToRoomsChart(kTarget, users, rooms, relations);
}

// Counts one map entry for the room and, per member, the relation and a user entry. That entry is
// counted even if the user is the target or already came with another room, and the budgets below
// depend on this.
qint64 bytesOfRoom(const UsersToRoomsChart &chart, qint64 roomId)
{
    qint64 bytes = UsersToRoomsChartFitting::MapEntryBytes;
    for (const UserToRoomRelation &relation : chart.userToRoomRelations()) {
        if (relation.roomId() == roomId)
            bytes += UsersToRoomsChartFitting::relationBytes(relation) + UsersToRoomsChartFitting::MapEntryBytes;
    }
    return bytes;
}

} // namespace

// The count may be higher than the real size but not lower, or a chart that fits by count could
// still exceed the budget when sent.
TEST(UsersToRoomsChartFittingTest, TheBytesCountedBoundTheChartsAnswer)
{
    const UsersToRoomsChart whole = chart();
    // The answer's frame: the chart and the response's own few items.
    EXPECT_LE(UsersToRoomsChartResponse(7, whole).toByteArray(false).size(),
              UsersToRoomsChartFitting::bytesOf(whole) + 16);
}

TEST(UsersToRoomsChartFittingTest, KeepsWholeRoomsInOrderThenTheirMembersThenOtherUsers)
{
    const UsersToRoomsChart whole = chart();
    // The cost of an empty chart plus the target's own user entry, which is kept even when no room
    // fits.
    const qint64 head = UsersToRoomsChartFitting::bytesOf(UsersToRoomsChart(kTarget, {}, {}, {}))
                        + UsersToRoomsChartFitting::MapEntryBytes;
    const qint64 room10 = bytesOfRoom(whole, 10);
    const qint64 room30 = bytesOfRoom(whole, 30);
    struct Row
    {
        const char *name;
        qint64 budget;
        QList<qint64> rooms;
        QList<qint64> users;
        qsizetype leftOutRooms;
        qsizetype leftOutUsers;
    };
    // In the third row two map entries remain after room 10. Room 30 would need three and its
    // relations, so it is left out, but users 5 and 6 fit; rooms 20 and 30 and users 7 to 9 are
    // missing, hence 2 and 3.
    const Row rows[] = {
        {"everything", UsersToRoomsChartFitting::bytesOf(whole), {10, 20, 30}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 0},
        // Room 20 does not fit after room 10; the smaller room 30 does.
        {"the first and the last room", head + room10 + room30, {10, 30}, {1, 2, 3, 4}, 1, 5},
        {"the first room and two other users",
         head + room10 + 2 * UsersToRoomsChartFitting::MapEntryBytes,
         {10},
         {1, 2, 3, 4, 5, 6},
         2,
         3},
        {"no room", head, {}, {1}, 3, 8},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const UsersToRoomsChartFitting fitting(whole, row.budget);
        const UsersToRoomsChart &fitted = fitting.chart();
        EXPECT_EQ(fitted.roomIdToLastModifiedPairs().keys(), row.rooms);
        EXPECT_EQ(fitted.userIdToLastModifiedPairs().keys(), row.users);
        EXPECT_EQ(fitting.leftOutRooms(), row.leftOutRooms);
        EXPECT_EQ(fitting.leftOutUsers(), row.leftOutUsers);
        EXPECT_EQ(fitting.isCut(), row.leftOutRooms + row.leftOutUsers > 0);
        EXPECT_LE(UsersToRoomsChartFitting::bytesOf(fitted), row.budget);
        for (const UserToRoomRelation &relation : fitted.userToRoomRelations()) {
            EXPECT_TRUE(row.rooms.contains(relation.roomId()));
            EXPECT_TRUE(whole.userToRoomRelations().contains(relation));
        }
        // Since the kept relations all belong to kept rooms, an equal count means that no kept
        // room lost a member. Rooms 10 and 30, for example, must bring 4 + 2 = 6.
        qsizetype keptRelations = 0;
        for (const UserToRoomRelation &relation : whole.userToRoomRelations())
            keptRelations += row.rooms.contains(relation.roomId()) ? 1 : 0;
        EXPECT_EQ(fitted.userToRoomRelations().size(), keptRelations);
        EXPECT_EQ(fitted.userIdToLastModifiedPairs().value(1), 1001);
        // The cut is the same every time: a client holding it is current.
        EXPECT_EQ(UsersToRoomsChartFitting(whole, row.budget).chart().calcChecksum(), fitted.calcChecksum());
    }
}
