/*
 * Checks a set of relations identified by the pair of user id and room id and sorted by user
 * first, then by room. keysOf returns the pairs in iteration order. Further tests cover
 * replacement by insert, lookup by pair, and the views derived from the set: user ids, room ids
 * and the members of each room.
 */
#include "sets/UserToRoomRelationSet.h"

#include "NestedRecordTexts.h"

#include <gtest/gtest.h>

namespace {

// The moderator flag is not part of the key, so it can tell a replacement from the relation it
// replaced.
UserToRoomRelation relationOf(qint64 userId, qint64 roomId, bool isModerator = false)
{
    UserToRoomRelationProperties properties;
    properties.m_isModerator = isModerator;
    return UserToRoomRelation(userId, roomId, properties);
}

QList<std::pair<qint64, qint64>> keysOf(const UserToRoomRelationSet &set)
{
    QList<std::pair<qint64, qint64>> keys;
    for (const UserToRoomRelation &relation : set) {
        keys.append({relation.userId(), relation.roomId()});
    }
    return keys;
}

TEST(UserToRoomRelationSetTest, OrdersByUserThenRoom)
{
    const UserToRoomRelationSet set(QList<UserToRoomRelation>{relationOf(2, 1), relationOf(1, 9), relationOf(1, 3),
                                                              relationOf(1, 2), relationOf(-1, 5)});
    EXPECT_EQ(keysOf(set), (QList<std::pair<qint64, qint64>>{{-1, 5}, {1, 2}, {1, 3}, {1, 9}, {2, 1}}));
}

TEST(UserToRoomRelationSetTest, InsertingPresentPairReplacesIt)
{
    UserToRoomRelationSet set(QList<UserToRoomRelation>{relationOf(1, 2), relationOf(1, 3)});
    set.insert(relationOf(1, 2, true));
    EXPECT_EQ(set.size(), 2);
    EXPECT_TRUE(set.findUserToRoomRelation(1, 2).properties().m_isModerator);
    // The pair 1, 2 is stored, so this lookup with the ids swapped catches mixed-up arguments or a
    // key that ignores their order.
    EXPECT_TRUE(set.findUserToRoomRelation(2, 1).isNull());
    EXPECT_TRUE(set.findUserToRoomRelation(1, 4).isNull());
}

TEST(UserToRoomRelationSetTest, IdsAndRoomMembers)
{
    const UserToRoomRelationSet members(
        QList<UserToRoomRelation>{relationOf(2, 11), relationOf(1, 10), relationOf(2, 10)});
    // The set runs through 1:10, 2:10, 2:11, so room 10 collects users 1 and 2, and room 11 gets
    // user 2.
    const QMap<qint64, QList<qint64>> expected{{10, {1, 2}}, {11, {2}}};
    EXPECT_EQ(members.roomIdToUserIds(), expected);
    EXPECT_EQ(members.userIds().values(), (QList<qint64>{1, 2}));

    // In set order the rooms come as 11, 10, 11, neither sorted nor unique, so roomIds has to sort
    // them and drop the repeat.
    const UserToRoomRelationSet spread(
        QList<UserToRoomRelation>{relationOf(1, 11), relationOf(2, 10), relationOf(3, 11)});
    EXPECT_EQ(spread.roomIds().values(), (QList<qint64>{10, 11}));
    EXPECT_TRUE(UserToRoomRelationSet().roomIdToUserIds().isEmpty());
}

TEST(UserToRoomRelationSetTest, Texts)
{
    const UserToRoomRelationSet set(QList<UserToRoomRelation>{relationOf(1, 2)});
    EXPECT_EQ(set.toString(),
              "UserToRoomRelationSet[1:2:UserToRoomRelationProperties[m_isModerator=false, m_isArchived=false, "
              "m_isPinned=false, m_isNotificationsMuted=false, m_personalRoomPermissions="
                  + roomPermissionsText() + "]]");
    EXPECT_EQ(UserToRoomRelationSet().toString(), QStringLiteral("UserToRoomRelationSet[]"));
}

} // namespace
