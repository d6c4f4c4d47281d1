/*
 * Tests whether a user may send a new text message together with an attachment. The last argument
 * of each call says whether the message goes into a discussion, and that selects which rights are
 * asked for. The rows close one right at a time in public rooms and check that the other thread
 * stays open.
 */
#include "CreateAttachmentWithNewTextMessagePermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

struct CreateAttachmentWithNewTextMessageTable : RoomWorld
{
    using Watcher = CreateAttachmentWithNewTextMessagePermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // Sending files does not suffice on its own: discussionsClosed takes away just the right
        // to send text messages there, and the attachment is refused with it. An administrator is
        // exempt from the closed main thread of kRoom, yet in kOpenRoom he is refused with the
        // same kind of reason as a stranger, since he has no relation to that room.
        return {
            {"member", by<Watcher>(kMember, kRoom, false), Permission::granted()},
            {"memberInDiscussion", by<Watcher>(kMember, kRoom, true), Permission::granted()},
            {"mainThreadClosedToFiles",
             by<Watcher>(kMember, kRoom, false),
             Permission::denied(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canSendFilesIntoRoomInMainThread})},
            {"discussionsClosedToFiles",
             by<Watcher>(kMember, kRoom, true),
             Permission::denied(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canSendFilesIntoRoomInDiscussion})},
            {"discussionsClosedToFilesMainThreadOpen",
             by<Watcher>(kMember, kRoom, false),
             Permission::granted(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canSendFilesIntoRoomInDiscussion})},
            {"discussionsClosed",
             by<Watcher>(kMember, kRoom, true),
             Permission::denied(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canSendTextMessagesInDiscussion})},
            {"stranger", by<Watcher>(kStranger, kRoom, false), Permission::denied(noRelation(kStranger, kRoom))},
            {"administratorOutsideTheRoom", by<Watcher>(kAdministrator, kOpenRoom, false),
             Permission::denied(noRelation(kAdministrator, kOpenRoom))},
            {"administratorInClosedRoom",
             by<Watcher>(kAdministrator, kRoom, false),
             Permission::granted(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canSendFilesIntoRoomInMainThread})},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(CreateAttachmentWithNewTextMessage, RoomWorldFixture,
                         testing::ValuesIn(CreateAttachmentWithNewTextMessageTable::rows()), rowName<WorldRow>);

} // namespace
