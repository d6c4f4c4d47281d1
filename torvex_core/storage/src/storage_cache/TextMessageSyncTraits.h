#pragma once

#include "dao/TextMessageDao.h"

namespace storage_cache_impl {

// What the per-room sync caches read of text messages.
struct TextMessageSyncTraits
{
    using Dao = TextMessageDao;
    using Entity = TextMessage;

    static qint64 entityId(const TextMessage &textMessage) { return textMessage.textMessageId(); }
    static EntityIdToLastModifiedMap roomMap(TextMessageDao *dao, qint64 roomId)
    {
        return dao->textMessageIdToLastModifiedMap(roomId);
    }
};

} // namespace storage_cache_impl
