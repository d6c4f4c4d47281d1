#include "storage_cache/TextMessageHash.h"

#include "dao/TextMessageDao.h"

namespace storage_cache_impl {

TextMessageHash::TextMessageHash(TextMessageDao *dao)
    : m_dao(dao)
    , m_hash(kMaxSize)
{
}

TextMessage TextMessageHash::findTextMessageByTextMessageId(qint64 textMessageId)
{
    if (const TextMessage *held = m_hash.object(textMessageId))
        return *held;
    // A missing message is not remembered: the next find asks again.
    const TextMessage found = m_dao->findTextMessageByTextMessageId(textMessageId);
    if (!found.isNull())
        m_hash.insert(textMessageId, found);
    return found;
}

TextMessageSet TextMessageHash::selectTextMessagesByTextMessageIds(const FlatSet<qint64> &textMessageIds)
{
    QList<TextMessage> found;
    found.reserve(textMessageIds.size());
    QList<qint64> missing;
    for (const qint64 textMessageId : textMessageIds) {
        if (const TextMessage *held = m_hash.object(textMessageId))
            found.append(*held);
        else
            missing.append(textMessageId);
    }
    // The ids not held are read in one query rather than one each: a page of history is read cold at once.
    if (missing.size() == 1) {
        const TextMessage textMessage = findTextMessageByTextMessageId(missing.constFirst());
        if (!textMessage.isNull())
            found.append(textMessage);
    } else if (!missing.isEmpty()) {
        for (const TextMessage &textMessage : m_dao->selectTextMessagesByTextMessageIds(FlatSet<qint64>(missing))) {
            if (textMessage.isNull())
                continue;
            m_hash.insert(textMessage.textMessageId(), textMessage);
            found.append(textMessage);
        }
    }
    return TextMessageSet(found);
}

} // namespace storage_cache_impl
