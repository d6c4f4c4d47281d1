/*
 * Remembers membership answers in four forms: single relations, relations by user, relations by
 * room, and the user ids found through mutual rooms. Reads fill these as they are asked for. A
 * write goes to the dao, then drops everything remembered, then tells the listener, if there is
 * one; when the dao throws, neither of the later steps happens.
 */
#include "storage_cache/UserToRoomRelationCache.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "storage_cache/UserToRoomRelationListener.h"

namespace storage_cache_impl {

UserToRoomRelationCache::UserToRoomRelationCache(UserToRoomRelationDao *dao)
    : m_dao(dao)
{
}

void UserToRoomRelationCache::insertUserToRoomRelation(const UserToRoomRelation &relation)
{
    m_dao->insertUserToRoomRelation(relation);
    userChanged(relation.userId());
}

void UserToRoomRelationCache::updateUserToRoomRelation(const UserToRoomRelation &relation)
{
    m_dao->updateUserToRoomRelation(relation);
    userChanged(relation.userId());
}

void UserToRoomRelationCache::deleteAllUserToRoomRelationsByUserId(qint64 userId)
{
    m_dao->deleteAllUserToRoomRelationsByUserId(userId);
    userChanged(userId);
}

void UserToRoomRelationCache::deleteAllUserToRoomRelationsByRoomId(qint64 roomId)
{
    m_dao->deleteAllUserToRoomRelationsByRoomId(roomId);
    roomChanged(roomId);
}

void UserToRoomRelationCache::deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    m_dao->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    // The listener hears of the user only, though the room lost a member too.
    userChanged(userId);
}

UserToRoomRelationSet UserToRoomRelationCache::selectUserToRoomRelationsByUserId(qint64 userId)
{
    return remembered(m_byUserIdCache, userId,
                      [this, userId] { return m_dao->selectUserToRoomRelationsByUserId(userId); });
}

UserToRoomRelationSet UserToRoomRelationCache::selectUserToRoomRelationsByRoomId(qint64 roomId)
{
    return remembered(m_byRoomIdCache, roomId,
                      [this, roomId] { return m_dao->selectUserToRoomRelationsByRoomId(roomId); });
}

UserToRoomRelationSet UserToRoomRelationCache::selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds)
{
    // Built from the per-room answers, so that rooms asked for again cost nothing.
    QList<UserToRoomRelation> relations;
    for (const qint64 roomId : roomIds) {
        for (const UserToRoomRelation &relation : selectUserToRoomRelationsByRoomId(roomId))
            relations.append(relation);
    }
    return UserToRoomRelationSet(relations);
}

UserToRoomRelationSet UserToRoomRelationCache::selectAllUserToRoomRelations()
{
    // Neither answered from the remembered relations nor added to them.
    return m_dao->selectAllUserToRoomRelations();
}

UserToRoomRelation UserToRoomRelationCache::findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    const UserToRoomRelation held = m_byUserIdAndRoomIdCache.findUserToRoomRelation(userId, roomId);
    if (!held.isNull())
        return held;
    const UserToRoomRelation found = m_dao->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    // Only a relation that exists is kept, so a pair without one is asked of the dao on every
    // call, unlike the empty answers that remembered() keeps.
    if (!found.isNull())
        m_byUserIdAndRoomIdCache.insert(found);
    return found;
}

FlatSet<qint64> UserToRoomRelationCache::userIdsByMutualRooms(qint64 userId)
{
    return remembered(m_userIdsByMutualRoomsCache, userId,
                      [this, userId] { return m_dao->userIdsByMutualRooms(userId); });
}

// Drops the four holders together, since one change can reach answers under other keys: when user
// 1 joins room 7, the mutual rooms answer of each member of room 7 may change, as may the
// relations held for that room.
void UserToRoomRelationCache::clear()
{
    m_byUserIdAndRoomIdCache = UserToRoomRelationSet();
    m_userIdsByMutualRoomsCache.reset();
    m_byUserIdCache.reset();
    m_byRoomIdCache.reset();
}

QString UserToRoomRelationCache::toString() const
{
    // A hash that was never filled, or was reset by clear(), is a null pointer and counts as 0.
    const auto keys = [](const auto &hash) -> qint64 { return hash ? hash->size() : 0; };
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("storage_cache_impl::UserToRoomRelationCache::toString")));
    builder.addInt64(QStringLiteral("m_byUserIdAndRoomIdCache.size()"), m_byUserIdAndRoomIdCache.size());
    builder.addInt64(QStringLiteral("m_userIdsByMutualRoomsCache.size()"), keys(m_userIdsByMutualRoomsCache));
    builder.addInt64(QStringLiteral("m_byUserIdCache.size()"), keys(m_byUserIdCache));
    builder.addInt64(QStringLiteral("m_byRoomIdCache.size()"), keys(m_byRoomIdCache));
    return builder.toString();
}

// Returns the answer held under the key, or runs load and keeps what it gives. The hash is created
// on the first answer; a load that throws leaves it untouched, and the next call tries again.
template <typename Value, typename Load>
Value UserToRoomRelationCache::remembered(std::unique_ptr<QHash<qint64, Value>> &hash, qint64 key, Load load)
{
    if (hash) {
        const auto it = hash->constFind(key);
        if (it != hash->cend())
            return *it;
    }
    // Empty answers are kept too: a user without rooms is asked about as often as any other.
    Value answer = load();
    if (!hash)
        hash = std::make_unique<QHash<qint64, Value>>();
    hash->insert(key, answer);
    return answer;
}

void UserToRoomRelationCache::userChanged(qint64 userId)
{
    // Cleared before the listener is told, so that a listener reading relations back through this
    // cache gets the stored state and not the answers from before the change.
    clear();
    if (m_listener)
        m_listener->userRelationsChanged(userId);
}

void UserToRoomRelationCache::roomChanged(qint64 roomId)
{
    // The same order as in userChanged, for a change that can touch many users at once and is
    // therefore reported by its room.
    clear();
    if (m_listener)
        m_listener->roomRelationsChanged(roomId);
}

} // namespace storage_cache_impl
