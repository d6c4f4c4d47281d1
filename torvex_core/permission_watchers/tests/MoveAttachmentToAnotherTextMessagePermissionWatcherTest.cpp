/*
 * Decides by table who may move an attachment into a different text message. Each row builds the
 * watcher from a user, an attachment and a target message, and RoomWorldFixture runs it against
 * the expected Permission. The rows vary one side at a time, so a grant needs both the attachment
 * and the target message to accept the user.
 */
#include "MoveAttachmentToAnotherTextMessagePermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

struct MoveAttachmentToAnotherTextMessageTable : RoomWorld
{
    using Watcher = MoveAttachmentToAnotherTextMessagePermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // The row without the discussion right repeats the granted move of the first row. Its
        // fourth field is empty just to reach the fifth, which withdraws that single right, so the
        // denial can come from nothing else.
        return {
            {"authorToHisReply", by<Watcher>(kMember, kAttachment, kReply), Permission::granted()},
            {"authorToHisPrivateMessage", by<Watcher>(kMember, kAttachment, kPrivateMessage), Permission::granted()},
            // Whichever side refuses, the reason is dropped.
            {"authorToAnothersMessage", by<Watcher>(kMember, kAttachment, kOtherMembersMessage), Permission::denied()},
            {"authorToUnknownMessage", by<Watcher>(kMember, kAttachment, kUnknownMessage), Permission::denied()},
            {"anothersAttachmentToHisMessage", by<Watcher>(kOtherMember, kAttachment, kOtherMembersMessage),
             Permission::denied()},
            {"authorWithoutTheRightToAttachInDiscussion",
             by<Watcher>(kMember, kAttachment, kReply),
             Permission::denied(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion})},
            {"moderatorBetweenOthersMessages", by<Watcher>(kModerator, kOtherMembersAttachment, kMessage),
             Permission::granted()},
            {"unknownAttachment", by<Watcher>(kModerator, kUnknownAttachment, kMessage), Permission::denied()},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(MoveAttachmentToAnotherTextMessage, RoomWorldFixture,
                         testing::ValuesIn(MoveAttachmentToAnotherTextMessageTable::rows()), rowName<WorldRow>);

} // namespace
