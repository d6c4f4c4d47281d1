#include "sets/RoomSet.h"

#include "NestedRecordTexts.h"

#include <gtest/gtest.h>

namespace {

Room roomOf(qint64 id, const QString &name = QStringLiteral("r"))
{
    return Room(id, RoomType::Public, name, RoomProperties(), 1, 2);
}

QList<qint64> idsOf(const RoomSet &set)
{
    QList<qint64> ids;
    for (const Room &room : set) {
        ids.append(room.roomId());
    }
    return ids;
}

TEST(RoomSetTest, OrderLookupRemovalAndFilter)
{
    RoomSet set(QList<Room>{roomOf(7), roomOf(-2), roomOf(7), roomOf(3)});
    EXPECT_EQ(idsOf(set), (QList<qint64>{-2, 3, 7}));
    set.insert(roomOf(3, QStringLiteral("renamed")));
    EXPECT_EQ(set.size(), 3);
    EXPECT_EQ(set.findRoom(3), roomOf(3, QStringLiteral("renamed")));
    EXPECT_TRUE(set.findRoom(4).isNull());
    set.remove(4);
    set.remove(-2);
    EXPECT_EQ(idsOf(set), (QList<qint64>{3, 7}));
    EXPECT_EQ(set.roomIds().values(), (QList<qint64>{3, 7}));
    EXPECT_EQ(idsOf(set.filterByRoomIds(FlatSet<qint64>(QList<qint64>{7, 8}))), (QList<qint64>{7}));
    EXPECT_TRUE(set.filterByRoomIds(FlatSet<qint64>()).isEmpty());
}

TEST(RoomSetTest, Texts)
{
    EXPECT_EQ(RoomSet().toString(), QStringLiteral("RoomSet[]"));
    EXPECT_EQ(RoomSet(QList<Room>{roomOf(2), roomOf(1)}).toString(),
              "RoomSet[Room[m_roomId=1, m_roomType.name()=Public, m_roomName=r, m_properties="
                  + defaultRoomPropertiesText()
                  + ", m_createdUtcMillis=1, m_lastModifiedUtcMillis=2], Room[m_roomId=2, m_roomType.name()=Public, "
                    "m_roomName=r, m_properties="
                  + defaultRoomPropertiesText() + ", m_createdUtcMillis=1, m_lastModifiedUtcMillis=2]]");
}

} // namespace
