#include "DownloadAttachmentPermissionWatcher.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "attachments/Attachment.h"
#include "rooms/UserToRoomRelation.h"
#include "sync/EntityIdToLastModifiedMap.h"

#include <algorithm>
#include <optional>

namespace {

// The ids of a map looked up one after another: lists mostly ascend, so the entry after the last one found is
// tried before a search.
class AscendingIdLookup
{
public:
    explicit AscendingIdLookup(const EntityIdToLastModifiedMap &map)
        : m_map(map)
    {
    }
    AscendingIdLookup(const AscendingIdLookup &) = delete;
    AscendingIdLookup &operator=(const AscendingIdLookup &) = delete;

    bool contains(qint64 entityId)
    {
        if (m_next != m_map.end() && m_next->entityId == entityId) {
            ++m_next;
            return true;
        }
        const auto found = std::lower_bound(m_map.begin(), m_map.end(), entityId,
                                            [](const auto &entry, qint64 id) { return entry.entityId < id; });
        if (found == m_map.end() || found->entityId != entityId)
            return false;
        m_next = found + 1;
        return true;
    }

private:
    const EntityIdToLastModifiedMap m_map;
    EntityIdToLastModifiedMap::const_iterator m_next = m_map.begin();
};

} // namespace

DownloadAttachmentPermissionWatcher::DownloadAttachmentPermissionWatcher(qint64 attachmentId, qint64 userId,
                                                                         Engine *engine, QObject *parent)
    : DownloadAttachmentPermissionWatcher(QList<qint64>{attachmentId}, userId, engine, parent)
{
}

DownloadAttachmentPermissionWatcher::DownloadAttachmentPermissionWatcher(const QList<qint64> &attachmentIds,
                                                                         qint64 userId, Engine *engine,
                                                                         QObject *parent)
    : ArgumentPermissionWatcher(attachmentIds, userId, engine, parent)
{
    recompute();
}

Permission DownloadAttachmentPermissionWatcher::determinePermission() const
{
    // A list is mostly the attachments of one room. Once the requester's relation to the room of an attachment
    // is found, the room's id map, which the attachment store keeps current, answers for the next ids of that
    // room: a list longer than the store of recently read attachments then costs no read of its own per id.
    qint64 grantedRoomId = 0;
    std::optional<AscendingIdLookup> grantedRoomAttachments;
    for (const qint64 attachmentId : attachmentIds()) {
        if (grantedRoomId != 0) {
            if (!grantedRoomAttachments) {
                grantedRoomAttachments.emplace(
                    engine()->attachmentEngine()->attachmentIdToLastModifiedMap(grantedRoomId));
            }
            if (grantedRoomAttachments->contains(attachmentId))
                continue;
        }
        const Attachment attachment = findAttachment(attachmentId);
        if (attachment.isNull())
            return Permission::denied(attachmentNotFoundErrorText(attachmentId));
        if (findRelation(userId(), attachment.roomId()).isNull())
            return Permission::denied(userToRoomRelationNotFoundErrorText(userId(), attachment.roomId()));
        if (attachment.roomId() != grantedRoomId) {
            grantedRoomId = attachment.roomId();
            grantedRoomAttachments.reset();
        }
    }
    return Permission::granted();
}
