/*
 * Decides by table who may read a room's content, using watchers built from a user and a room. The
 * relation between the two is what counts: a suspended member may read, while an administrator
 * outside the room may not.
 */
#include "ReadRoomContentPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

struct ReadRoomContentTable : RoomWorld
{
    using Watcher = ReadRoomContentPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // The denials carry the text for the missing relation, so the ids in it must match the
        // row's own user and room.
        return {
            {"member", by<Watcher>(kMember, kRoom), Permission::granted()},
            {"suspendedMember", by<Watcher>(kSuspendedMember, kRoom), Permission::granted()},
            {"memberOfPrivateRoom", by<Watcher>(kOtherMember, kPrivateRoom), Permission::granted()},
            {"stranger", by<Watcher>(kStranger, kRoom), Permission::denied(noRelation(kStranger, kRoom))},
            {"administratorOutsideTheRoom", by<Watcher>(kAdministrator, kPrivateRoom),
             Permission::denied(noRelation(kAdministrator, kPrivateRoom))},
            {"unknownRoom", by<Watcher>(kMember, kUnknownRoom), Permission::denied(noRelation(kMember, kUnknownRoom))},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(ReadRoomContent, RoomWorldFixture, testing::ValuesIn(ReadRoomContentTable::rows()),
                         rowName<WorldRow>);

} // namespace
