/*
 * Checks that membership is what lets a user pin, archive or mute a room, and when a watcher that
 * is kept alive decides again. The table covers single decisions through the shared fixture test.
 * The separate test holds one watcher through several engine events and follows its changed
 * signal, its permission and the log.
 */
#include "Engine.h"
#include "LogCapture.h"
#include "RoomEngine.h"
#include "RoomWorldFixture.h"
#include "RowName.h"
#include "SetRoomPinnedOrArchivedOrMutedPermissionWatcher.h"
#include "events/UserToRoomRelationUpdatedEngineEvent.h"

#include <QSignalSpy>

namespace {

struct SetRoomPinnedOrArchivedOrMutedTable : RoomWorld
{
    using Watcher = SetRoomPinnedOrArchivedOrMutedPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        return {
            {"member", by<Watcher>(kMember, kRoom), Permission::granted()},
            {"memberOfPrivateRoom", by<Watcher>(kOtherMember, kPrivateRoom), Permission::granted()},
            // Clients offer the settings only for their own rooms: the reason is logged, not answered.
            {"stranger", by<Watcher>(kStranger, kRoom), Permission::denied(), {noRelation(kStranger, kRoom)}},
            {"unknownRoom",
             by<Watcher>(kMember, kUnknownRoom),
             Permission::denied(),
             {QStringLiteral("Room not found by roomId=98.")}},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(SetRoomPinnedOrArchivedOrMuted, RoomWorldFixture,
                         testing::ValuesIn(SetRoomPinnedOrArchivedOrMutedTable::rows()), rowName<WorldRow>);

using SetRoomPinnedOrArchivedOrMutedKeptTest = RoomWorldFixture;

TEST_F(SetRoomPinnedOrArchivedOrMutedKeptTest, DecidesAgainOnlyWhenAMembershipOfItsRoomChanges)
{
    SetRoomPinnedOrArchivedOrMutedPermissionWatcher watcher(kRoom, kMember, engine(), nullptr);
    QSignalSpy changed(&watcher, &PermissionWatcher::changed);
    {
        LogCapture log;
        // The room is deleted first so that a new decision would show: the watcher still reports
        // its old grant, and would turn to a denial as soon as it looked again. Neither the
        // deletion nor an event for kOpenRoom makes it look.
        engine()->roomEngine()->deleteRoom(kRoom);
        emit engine()->engineEvent(UserToRoomRelationUpdatedEngineEvent(kMember, kOpenRoom));
        EXPECT_EQ(log.count(QtCriticalMsg), 0);
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(watcher.permission(), Permission::granted());

    LogCapture log;
    // The event names another member, yet it concerns kRoom, and that is enough. The watcher now
    // finds the room gone, signals once and logs one line.
    emit engine()->engineEvent(UserToRoomRelationUpdatedEngineEvent(kOtherMember, kRoom));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(watcher.permission(), Permission::denied());
    EXPECT_EQ(log.texts(), QStringList{QStringLiteral("Room not found by roomId=10.")});
}

} // namespace
