#pragma once

#include "storage_cache/LruCache.h"
#include "sync/EntityIdRange.h"
#include "sync/EntityIdToLastModifiedMap.h"

#include <QtGlobal>

namespace storage_cache_impl {

// Per room, the id-to-last-modified map of one kind of entity: loaded from the data-access object on first
// request, then kept current by the owner's single-entity writes. Rooms are held least recently used, so that
// room ids a client chooses cannot grow it without bound. Maps handed out share the held data; a held map
// detaches before it changes, so a copy paged on another thread never sees a change.
template <typename Traits>
class EntityIdToLastModifiedCache
{
public:
    using Dao = typename Traits::Dao;
    using Entity = typename Traits::Entity;
    static constexpr qint64 kDefaultMaxRooms = 4096;

    explicit EntityIdToLastModifiedCache(Dao *dao, qint64 maxRooms = kDefaultMaxRooms)
        : m_dao(dao)
        , m_rooms(maxRooms)
    {
    }

    EntityIdToLastModifiedMap idToLastModifiedMap(qint64 roomId) { return roomMap(roomId); }
    EntityIdToLastModifiedMap idToLastModifiedMapInRange(qint64 roomId, const EntityIdRange &range)
    {
        return roomMap(roomId).subMap(range);
    }

    void insert(const Entity &entity)
    {
        if (EntityIdToLastModifiedMap *map = m_rooms.peek(entity.roomId()))
            map->insert(Traits::entityId(entity), entity.lastModifiedUtcMillis());
    }

    void update(const Entity &entity, const Entity &old)
    {
        // Within one room the insert replaces the time in place; removing first would rebuild the map.
        if (old.roomId() != entity.roomId() || Traits::entityId(old) != Traits::entityId(entity))
            remove(old);
        insert(entity);
    }

    void remove(const Entity &old)
    {
        EntityIdToLastModifiedMap *map = m_rooms.peek(old.roomId());
        const qint64 entityId = Traits::entityId(old);
        if (!map || !map->contains(entityId))
            return;
        EntityIdToLastModifiedMap rest;
        rest.reserve(map->size() - 1);
        for (const EntityIdToLastModifiedMap::Entry &entry : *map) {
            if (entry.entityId != entityId)
                rest.insert(entry.entityId, entry.lastModifiedUtcMillis);
        }
        *map = rest;
    }

    void clear() { m_rooms.clear(); }
    qint64 size() const { return m_rooms.size(); }

private:
    EntityIdToLastModifiedMap roomMap(qint64 roomId)
    {
        if (const EntityIdToLastModifiedMap *held = m_rooms.object(roomId))
            return *held;
        // Held only once the load returned: a failed load must not pass for an empty room.
        const EntityIdToLastModifiedMap loaded = Traits::roomMap(m_dao, roomId);
        m_rooms.insert(roomId, loaded);
        return loaded;
    }

    Dao *m_dao;
    LruCache<qint64, EntityIdToLastModifiedMap> m_rooms;
};

} // namespace storage_cache_impl
