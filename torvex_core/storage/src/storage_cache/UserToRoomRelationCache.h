/*
 * Stands between callers and another UserToRoomRelationDao by implementing the same interface, so
 * it can be passed wherever that DAO is expected. Two of the hashes keep whole relation sets under
 * a user id or a room id, a third keeps sets of user ids, and a further relation set sits beside
 * them. A listener can be attached to hear of membership changes.
 */
#pragma once

#include "dao/UserToRoomRelationDao.h"

#include <QHash>
#include <QString>

#include <memory>

namespace storage_cache_impl {

class UserToRoomRelationListener;

// Remembers relation answers per key and forgets them all on any relation write.
class UserToRoomRelationCache : public UserToRoomRelationDao
{
public:
    explicit UserToRoomRelationCache(UserToRoomRelationDao *dao);

    void insertUserToRoomRelation(const UserToRoomRelation &relation) override;
    void updateUserToRoomRelation(const UserToRoomRelation &relation) override;
    void deleteAllUserToRoomRelationsByUserId(qint64 userId) override;
    void deleteAllUserToRoomRelationsByRoomId(qint64 roomId) override;
    void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByUserId(qint64 userId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByRoomId(qint64 roomId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds) override;
    UserToRoomRelationSet selectAllUserToRoomRelations() override;
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    FlatSet<qint64> userIdsByMutualRooms(qint64 userId) override;

    // Not owned; null for nobody.
    void setListener(UserToRoomRelationListener *listener) { m_listener = listener; }
    void clear();
    QString toString() const;

private:
    // The owning pointer comes in by reference, so the hash itself can be created or replaced
    // here. Being static, the function reaches no cache state except the hash it is given.
    template <typename Value, typename Load>
    static Value remembered(std::unique_ptr<QHash<qint64, Value>> &hash, qint64 key, Load load);
    void userChanged(qint64 userId);
    void roomChanged(qint64 roomId);

    // A plain pointer, and the class declares no destructor, so the wrapped DAO is not deleted
    // with the cache.
    UserToRoomRelationDao *m_dao;
    UserToRoomRelationSet m_byUserIdAndRoomIdCache;
    // Held by pointer, as the two hashes below, so that no hash at all can be told apart from an
    // empty one.
    std::unique_ptr<QHash<qint64, FlatSet<qint64>>> m_userIdsByMutualRoomsCache;
    std::unique_ptr<QHash<qint64, UserToRoomRelationSet>> m_byUserIdCache;
    std::unique_ptr<QHash<qint64, UserToRoomRelationSet>> m_byRoomIdCache;
    UserToRoomRelationListener *m_listener = nullptr;
};

} // namespace storage_cache_impl
