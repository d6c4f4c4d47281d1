#pragma once

#include "sets/FlatSet.h"
#include "sets/TextMessageSet.h"
#include "storage_cache/LruCache.h"
#include "text_messages/TextMessage.h"

#include <QtGlobal>

class TextMessageDao;

namespace storage_cache_impl {

// The recently read text messages, least recently read evicted first. Only messages the database returned are
// held: an insert's read-back is, while every other write only takes one out.
class TextMessageHash
{
public:
    static constexpr qint64 kMaxSize = 10240;

    explicit TextMessageHash(TextMessageDao *dao);

    TextMessage findTextMessageByTextMessageId(qint64 textMessageId);
    // Ids without a stored message are left out.
    TextMessageSet selectTextMessagesByTextMessageIds(const FlatSet<qint64> &textMessageIds);

    void insert(const TextMessage &textMessage) { m_hash.remove(textMessage.textMessageId()); }
    void holdReadBack(const TextMessage &stored) { m_hash.insert(stored.textMessageId(), stored); }
    void update(const TextMessage &textMessage, const TextMessage &old)
    {
        m_hash.remove(old.textMessageId());
        m_hash.remove(textMessage.textMessageId());
    }
    void remove(const TextMessage &textMessage) { m_hash.remove(textMessage.textMessageId()); }
    void clear() { m_hash.clear(); }
    qint64 size() const { return m_hash.size(); }

private:
    TextMessageDao *m_dao;
    LruCache<qint64, TextMessage> m_hash;
};

} // namespace storage_cache_impl
