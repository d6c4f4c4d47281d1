/*
 * Checks who may delete a text message: its author while he holds the right, a moderator, or an
 * active administrator. Each row names requester, message and expected permission, and some add a
 * function that alters the shared data before the watcher is asked. RoomWorldFixture takes the
 * rows as parameters.
 */
#include "DeleteTextMessagePermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

struct DeleteTextMessageTable : RoomWorld
{
    using Watcher = DeleteTextMessagePermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // A missing right gives a denial without a reason, while a requester who is neither author
        // nor moderator nor active administrator gets kNotMessageOwner. A suspended administrator
        // gets that same reason, not one about his status. The private room row takes the right
        // away through denyInPrivateRooms, because a private room follows the basic private set
        // and not a member's personal one.
        return {
            {"author", by<Watcher>(kMember, kMessage), Permission::granted()},
            {"authorWithoutTheRight",
             by<Watcher>(kMember, kMessage),
             Permission::denied(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canEditOrDeleteOwnTextMessagesInMainThread})},
            // The right of the message's place counts.
            {"authorOfReplyWithoutTheRightInMainThread",
             by<Watcher>(kMember, kReply),
             Permission::granted(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canEditOrDeleteOwnTextMessagesInMainThread})},
            {"authorOfReplyWithoutTheRightInDiscussion",
             by<Watcher>(kMember, kReply),
             Permission::denied(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canEditOrDeleteOwnTextMessagesInDiscussion})},
            {"authorInPrivateRoomWithoutTheRight",
             by<Watcher>(kMember, kPrivateMessage),
             Permission::denied(),
             {},
             denyInPrivateRooms({&RoomPermissions::m_canEditOrDeleteOwnTextMessagesInMainThread})},
            {"otherMember", by<Watcher>(kOtherMember, kMessage), Permission::denied(kNotMessageOwner)},
            {"otherMemberOfPrivateRoom", by<Watcher>(kOtherMember, kPrivateMessage),
             Permission::denied(kNotMessageOwner)},
            {"moderator", by<Watcher>(kModerator, kMessage), Permission::granted()},
            {"administratorOutsideTheRoom", by<Watcher>(kAdministrator, kPrivateMessage), Permission::granted()},
            {"suspendedAdministrator", by<Watcher>(kSuspendedAdministrator, kMessage),
             Permission::denied(kNotMessageOwner)},
            {"stranger",
             by<Watcher>(kStranger, kMessage),
             Permission::denied(kNotMessageOwner),
             {noRelation(kStranger, kRoom)}},
            {"unknownMessage", by<Watcher>(kMember, kUnknownMessage),
             Permission::denied(QStringLiteral("TextMessage not found by textMessageId=97."))},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(DeleteTextMessage, RoomWorldFixture, testing::ValuesIn(DeleteTextMessageTable::rows()),
                         rowName<WorldRow>);

} // namespace
