#include "DownloadAttachmentPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

using AttachmentIds = QList<qint64>;

struct DownloadAttachmentTable : RoomWorld
{
    using Watcher = DownloadAttachmentPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        return {
            {"member", by<Watcher>(kOtherMember, kAttachment), Permission::granted()},
            {"memberWithoutAnyRight",
             by<Watcher>(kOtherMember, kAttachment),
             Permission::granted(),
             {},
             denyToMember(kOtherMember, kRoom, {&RoomPermissions::m_canSendTextMessagesInMainThread})},
            {"suspendedMember", by<Watcher>(kSuspendedMember, kAttachment), Permission::granted()},
            {"stranger", by<Watcher>(kStranger, kAttachment), Permission::denied(noRelation(kStranger, kRoom))},
            {"administratorOutsideTheRoom", by<Watcher>(kAdministrator, kPrivateAttachment),
             Permission::denied(noRelation(kAdministrator, kPrivateRoom))},
            {"unknownAttachment", by<Watcher>(kMember, kUnknownAttachment),
             Permission::denied(QStringLiteral("Attachment not found by attachmentId=1099."))},
            {"noAttachments", by<Watcher>(kStranger, AttachmentIds{}), Permission::granted()},
            {"roomsOfHisOwn",
             by<Watcher>(kOtherMember, AttachmentIds{kAttachment, kPrivateAttachment, kReplyAttachment}),
             Permission::granted()},
            // The first refusal decides.
            {"unknownSecond", by<Watcher>(kMember, AttachmentIds{kAttachment, kUnknownAttachment}),
             Permission::denied(QStringLiteral("Attachment not found by attachmentId=1099."))},
            {"foreignRoomBeforeUnknown",
             by<Watcher>(kAdministrator, AttachmentIds{kAttachment, kPrivateAttachment, kUnknownAttachment}),
             Permission::denied(noRelation(kAdministrator, kPrivateRoom))},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(DownloadAttachment, RoomWorldFixture, testing::ValuesIn(DownloadAttachmentTable::rows()),
                         rowName<WorldRow>);

} // namespace
