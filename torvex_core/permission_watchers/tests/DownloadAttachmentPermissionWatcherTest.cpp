/*
 * Checks who may download attachments, given one id or a list of them. Access follows membership
 * of the room that holds each attachment: neither the administrator's role nor an active status
 * matters, and one refused id refuses the list. A first table covers short lists in the shared
 * world; a second adds over a thousand attachments to it, so that decisions are also checked on
 * lists larger than the attachment store.
 */
#include "DownloadAttachmentPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"
#include "AttachmentEngine.h"
#include "Engine.h"

#include <algorithm>

namespace {

using AttachmentIds = QList<qint64>;

struct DownloadAttachmentTable : RoomWorld
{
    using Watcher = DownloadAttachmentPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // An empty list holds nothing to refuse, so even a stranger is granted it. In
        // foreignRoomBeforeUnknown the administrator passes kAttachment and fails on
        // kPrivateAttachment, and the unknown id behind it must not change the reason.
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

// Lists longer than the store of recently read attachments, all of kRoom but the ids a row adds.
struct LongAttachmentListTable : RoomWorld
{
    using Watcher = DownloadAttachmentPermissionWatcher;

    // The ids run from 2000 to 3099, clear of 1099, which the unknown rows need to stay absent.
    static constexpr qint64 kFirstListed = 2000;
    // Has to stay above the store's capacity, or these rows would no longer reach past it.
    static constexpr qint64 kListed = 1100;

    static void addListed(PermissionFixtureBuilder &data)
    {
        for (qint64 attachmentId = kFirstListed; attachmentId < kFirstListed + kListed; ++attachmentId)
            data.attachment(attachmentId, kMessage);
    }

    // Insertions are applied in the given order, so a later position counts the ids inserted
    // before it, and a position may be at most the list's current length. With {1050,
    // kPrivateAttachment} the id lands between 3049 and 3050 and the list grows to 1101.
    static AttachmentIds listed(std::initializer_list<std::pair<qsizetype, qint64>> insertions = {})
    {
        AttachmentIds ids;
        for (qint64 attachmentId = kFirstListed; attachmentId < kFirstListed + kListed; ++attachmentId)
            ids.append(attachmentId);
        for (const auto &[position, attachmentId] : insertions)
            ids.insert(position, attachmentId);
        return ids;
    }

    // Takes the list by value, so reversing leaves the caller's list as it was.
    static AttachmentIds descending(AttachmentIds ids)
    {
        std::reverse(ids.begin(), ids.end());
        return ids;
    }

    static std::vector<WorldRow> rows()
    {
        return {
            {"oneRoom", by<Watcher>(kOtherMember, listed()), Permission::granted(), {}, addListed},
            {"oneRoomDescending", by<Watcher>(kOtherMember, descending(listed())), Permission::granted(), {},
             addListed},
            {"ownPrivateRoomInBetween", by<Watcher>(kMember, listed({{1050, kPrivateAttachment}})),
             Permission::granted(), {}, addListed},
            {"foreignRoomAfterTheStore", by<Watcher>(kAdministrator, listed({{1050, kPrivateAttachment}})),
             Permission::denied(noRelation(kAdministrator, kPrivateRoom)), {}, addListed},
            {"unknownAfterTheStore", by<Watcher>(kOtherMember, listed({{1050, kUnknownAttachment}})),
             Permission::denied(QStringLiteral("Attachment not found by attachmentId=1099.")), {}, addListed},
            // The room's ids were read before the deletion; the decision still sees it.
            {"deletedAfterItsRoomWasRead", by<Watcher>(kOtherMember, listed()),
             Permission::denied(QStringLiteral("Attachment not found by attachmentId=2600.")),
             {},
             [](PermissionFixtureBuilder &data) {
                 // This function stands in the place addListed has in the other rows, so it has to
                 // add the attachments itself.
                 addListed(data);
                 // The grant shows that the whole list was allowed before the deletion, so the
                 // later denial can only come from the deleted id. The watcher is a temporary and
                 // is gone before the deletion runs.
                 EXPECT_TRUE(DownloadAttachmentPermissionWatcher(listed(), kOtherMember, &data.engine(), nullptr)
                                 .permission()
                                 .isGranted());
                 data.engine().attachmentEngine()->deleteAttachment(2600);
             }},
        };
    }
};

// A second suite on the same fixture needs a prefix of its own, or its tests would clash with
// those of the first table.
INSTANTIATE_TEST_SUITE_P(DownloadLongAttachmentList, RoomWorldFixture,
                         testing::ValuesIn(LongAttachmentListTable::rows()), rowName<WorldRow>);

} // namespace
