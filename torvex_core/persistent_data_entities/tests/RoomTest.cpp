#include "rooms/Room.h"
#include "rooms/RoomProperties.h"
#include "rooms/UserToRoomRelation.h"
#include "rooms/UserToRoomRelationProperties.h"
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

#include "LogCapture.h"
#include "ItemListBytes.h"
#include "NestedRecordTexts.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

RoomProperties nonDefaultRoomProperties()
{
    RoomProperties p;
    p.m_specificRoomPermissions.m_canShareScreen = PermissionState::Denied;
    p.m_autoAddNewUsersToThisRoom = true;
    p.m_canUserSelfAddToThisRoom = true;
    p.m_canUserSelfRemoveFromThisRoom = false;
    return p;
}

UserToRoomRelationProperties nonDefaultRelationProperties()
{
    UserToRoomRelationProperties p;
    p.m_isModerator = true;
    p.m_isArchived = true;
    p.m_isPinned = true;
    p.m_isNotificationsMuted = true;
    p.m_personalRoomPermissions.m_canSendNudge = PermissionState::Granted;
    return p;
}

TEST(RoomPropertiesRoundTripTest, DefaultAndNonDefaultReadBackEqualWithAllFourKeys)
{
    LogCapture log;
    for (const RoomProperties &p : {RoomProperties(), nonDefaultRoomProperties()}) {
        EXPECT_EQ(itemCount(p.toByteArray()), 2 * 4);
        EXPECT_EQ(RoomProperties::fromByteArray(p.toByteArray()), p) << p.toString().toStdString();
    }
    EXPECT_EQ(log.count(), 0);
}

struct RoomPropertiesReadCase
{
    const char *name;
    QByteArray bytes;
    bool autoAdd;
    bool selfAdd;
    bool selfRemove;
};

class RoomPropertiesReadTest : public testing::TestWithParam<RoomPropertiesReadCase>
{
};

TEST_P(RoomPropertiesReadTest, MissingOrMistypedFlagsKeepTheirDefaultsWithoutLog)
{
    LogCapture log;
    const RoomProperties read = RoomProperties::fromByteArray(GetParam().bytes);
    EXPECT_EQ(read.m_autoAddNewUsersToThisRoom, GetParam().autoAdd);
    EXPECT_EQ(read.m_canUserSelfAddToThisRoom, GetParam().selfAdd);
    EXPECT_EQ(read.m_canUserSelfRemoveFromThisRoom, GetParam().selfRemove);
    EXPECT_EQ(read.m_specificRoomPermissions, RoomPermissions());
    EXPECT_EQ(log.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomPropertiesReadTest,
    testing::Values(
        RoomPropertiesReadCase{"EmptyBytes", QByteArray(), false, false, true},
        RoomPropertiesReadCase{"NoArgMap", kNoArgList, false, false, true},
        RoomPropertiesReadCase{"OnlyAutoAdd", argMapBytes([](ArgMap &m) { m.insertBool(2, true); }), true, false, true},
        RoomPropertiesReadCase{"SelfRemoveStoredFalse", argMapBytes([](ArgMap &m) { m.insertBool(4, false); }), false, false,
                               false},
        RoomPropertiesReadCase{"KeysOfAnotherType",
                               argMapBytes([](ArgMap &m) { m.insertInt32(2, 1); m.insertInt8(4, 0); m.insertBool(1, true); }),
                               false, false, true},
        RoomPropertiesReadCase{"UnknownKeysIgnored", argMapBytes([](ArgMap &m) { m.insertBool(5, false); m.insertBool(3, true); }),
                               false, true, true}),
    rowName<RoomPropertiesReadTest::ParamType>);

TEST(UserToRoomRelationPropertiesTest, DefaultAndNonDefaultReadBackEqualWithAllFiveKeys)
{
    LogCapture log;
    for (const UserToRoomRelationProperties &p : {UserToRoomRelationProperties(), nonDefaultRelationProperties()}) {
        EXPECT_EQ(itemCount(p.toByteArray()), 2 * 5);
        EXPECT_EQ(UserToRoomRelationProperties::fromByteArray(p.toByteArray()), p) << p.toString().toStdString();
    }
    EXPECT_EQ(log.count(), 0);
}

TEST(UserToRoomRelationPropertiesTest, MissingPermissionsKeyReadsAllInherited)
{
    const UserToRoomRelationProperties read =
        UserToRoomRelationProperties::fromByteArray(argMapBytes([](ArgMap &m) { m.insertBool(3, true); }));
    UserToRoomRelationProperties expected;
    expected.m_isPinned = true;
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.m_personalRoomPermissions, RoomPermissions());
}

TEST(UserToRoomRelationPropertiesTest, NoArgMapOrMistypedKeysGiveDefaults)
{
    LogCapture log;
    EXPECT_EQ(UserToRoomRelationProperties::fromByteArray(kNoArgList), UserToRoomRelationProperties());
    EXPECT_EQ(UserToRoomRelationProperties::fromByteArray(
                  argMapBytes([](ArgMap &m) { m.insertString(1, "true"); m.insertBool(5, true); })),
              UserToRoomRelationProperties());
    EXPECT_EQ(log.count(), 0);
}

TEST(RoomTextTest, NullRoomPrintsNullAndOthersTheirTypeName)
{
    EXPECT_TRUE(Room().isNull());
    EXPECT_EQ(Room().roomType(), RoomType::Private);
    EXPECT_EQ(Room().toString(), "Room[Null]");
    const Room room(4, RoomType::Public, "General", RoomProperties(), 10, 20);
    EXPECT_EQ(room.toString(), "Room[m_roomId=4, m_roomType.name()=Public, m_roomName=General, m_properties="
                                   + defaultRoomPropertiesText() + ", m_createdUtcMillis=10, m_lastModifiedUtcMillis=20]");
}

TEST(RoomTextTest, PropertyRecordsPrintEveryPair)
{
    EXPECT_EQ(RoomProperties().toString(), defaultRoomPropertiesText());
    EXPECT_EQ(nonDefaultRelationProperties().toString(),
              "UserToRoomRelationProperties[m_isModerator=true, m_isArchived=true, m_isPinned=true, "
              "m_isNotificationsMuted=true, m_personalRoomPermissions="
                  + roomPermissionsText({{"m_canSendNudge", 1}}) + "]");
}

TEST(UserToRoomRelationTest, ValueConstructorMakesANonNullRelation)
{
    EXPECT_TRUE(UserToRoomRelation().isNull());
    const UserToRoomRelation relation(2, 3, nonDefaultRelationProperties());
    EXPECT_FALSE(relation.isNull());
    EXPECT_EQ(relation.userId(), 2);
    EXPECT_EQ(relation.roomId(), 3);
    EXPECT_EQ(relation.properties(), nonDefaultRelationProperties());
}

} // namespace
