#include "storage_cache/UnreadTextMessagesSummaryCache.h"

#include "dao/TextMessageDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"
#include "storage_cache/StorageCache.h"

#include <QDebug>

namespace storage_cache_impl {

UnreadTextMessagesSummaryCache::UnreadTextMessagesSummaryCache(TextMessageDao *dao, StorageCache *storageCache)
    : m_dao(dao)
    , m_storageCache(storageCache)
{
}

UnreadTextMessagesSummary UnreadTextMessagesSummaryCache::unreadTextMessagesSummaryByUserId(qint64 userId)
{
    const auto held = m_users.constFind(userId);
    if (held != m_users.cend())
        return UnreadTextMessagesSummary(userId, *held);
    // The entry is created only after the query returned, so a failed query leaves no empty summary behind.
    const UnreadTextMessagesSummary loaded = m_dao->unreadTextMessagesSummaryByUserId(userId);
    const UnreadByRoom &unread = m_users.insert(userId, loaded.unreadTextMessageIds()).value();
    return UnreadTextMessagesSummary(userId, unread);
}

void UnreadTextMessagesSummaryCache::insert(const TextMessage &textMessage)
{
    const FlatSet<qint64> relatedUserIds =
        m_storageCache->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(textMessage.roomId()).userIds();
    if (m_users.isEmpty())
        return;
    const TextMessageReadTimestamps &readers = textMessage.properties().m_textMessageReadTimestamps;
    const auto apply = [&](qint64 userId, UnreadByRoom &user) {
        if (readers.contains(userId)) {
            const auto room = user.find(textMessage.roomId());
            if (room == user.end())
                return;
            room->remove(textMessage.textMessageId());
            if (room->isEmpty())
                user.erase(room);
        } else {
            user[textMessage.roomId()].insert(textMessage.textMessageId());
        }
    };
    // Whichever side is smaller is walked; the other is searched.
    if (m_users.size() < relatedUserIds.size()) {
        for (auto user = m_users.begin(); user != m_users.end(); ++user) {
            if (relatedUserIds.contains(user.key()))
                apply(user.key(), user.value());
        }
        return;
    }
    for (const qint64 userId : relatedUserIds) {
        const auto user = m_users.find(userId);
        if (user != m_users.end())
            apply(userId, user.value());
    }
}

void UnreadTextMessagesSummaryCache::update(const TextMessage &textMessage, const TextMessage &old)
{
    remove(old);
    insert(textMessage);
}

void UnreadTextMessagesSummaryCache::remove(const TextMessage &old)
{
    for (auto user = m_users.begin(); user != m_users.end(); ++user) {
        const auto room = user->find(old.roomId());
        if (room == user->end())
            continue;
        room->remove(old.textMessageId());
        if (room->isEmpty())
            user->erase(room);
    }
}

void UnreadTextMessagesSummaryCache::markTextMessagesAsRead(qint64 userId, const FlatSet<qint64> &textMessageIds)
{
    const auto user = m_users.find(userId);
    if (user == m_users.end())
        return;
    for (auto room = user->begin(); room != user->end();) {
        for (const qint64 textMessageId : textMessageIds)
            room->remove(textMessageId);
        room = room->isEmpty() ? user->erase(room) : std::next(room);
    }
}

void UnreadTextMessagesSummaryCache::markRoomAsRead(qint64 userId, qint64 roomId)
{
    const auto user = m_users.find(userId);
    if (user != m_users.end())
        user->remove(roomId);
}

void UnreadTextMessagesSummaryCache::forgetUser(qint64 userId)
{
    m_users.remove(userId);
}

void UnreadTextMessagesSummaryCache::forgetRoom(qint64 roomId)
{
    for (auto user = m_users.begin(); user != m_users.end(); ++user)
        user->remove(roomId);
}

void UnreadTextMessagesSummaryCache::clear()
{
    m_users.clear();
}

QByteArray UnreadTextMessagesSummaryCache::toByteArray() const
{
    ArgList list;
    for (auto user = m_users.cbegin(); user != m_users.cend(); ++user)
        list.addByteArray(UnreadTextMessagesSummary(user.key(), user.value()).toByteArray());
    return list.toByteArray();
}

bool UnreadTextMessagesSummaryCache::fromByteArray(const QByteArray &bytes)
{
    ArgReader reader(bytes);
    QHash<qint64, UnreadByRoom> users;
    while (reader.hasNext()) {
        // A failed read yields empty bytes, and those the null summary.
        const UnreadTextMessagesSummary summary = UnreadTextMessagesSummary::fromByteArray(reader.readByteArray());
        if (summary.isNull())
            return false;
        UnreadByRoom unread;
        for (auto room = summary.unreadTextMessageIds().cbegin(); room != summary.unreadTextMessageIds().cend(); ++room) {
            // A room is held only with unread ids.
            if (!room->isEmpty())
                unread.insert(room.key(), room.value());
        }
        users.insert(summary.userId(), unread);
    }
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return false;
    }
    m_users = users;
    return true;
}

} // namespace storage_cache_impl
