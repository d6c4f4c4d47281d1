#pragma once

#include "dao/AttachmentDao.h"

namespace storage_cache_impl {

// What the per-room sync caches read of attachments.
struct AttachmentSyncTraits
{
    using Dao = AttachmentDao;
    using Entity = Attachment;

    static qint64 entityId(const Attachment &attachment) { return attachment.attachmentId(); }
    static EntityIdToLastModifiedMap roomMap(AttachmentDao *dao, qint64 roomId)
    {
        return dao->attachmentIdToLastModifiedMap(roomId);
    }
};

} // namespace storage_cache_impl
