#pragma once

#include "storage_cache/LruCache.h"
#include "sync/EntityIdRange.h"
#include "sync/EntityIdToLastModifiedMap.h"

#include <QList>
#include <QSet>
#include <QtGlobal>

#include <algorithm>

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
        if (Room *room = m_rooms.peek(entity.roomId())) {
            room->removedIds.remove(Traits::entityId(entity));
            room->map.insert(Traits::entityId(entity), entity.lastModifiedUtcMillis());
        }
    }

    void update(const Entity &entity, const Entity &old)
    {
        // Within one room the insert replaces the time in place.
        if (old.roomId() != entity.roomId() || Traits::entityId(old) != Traits::entityId(entity))
            remove(old);
        insert(entity);
    }

    // Only noted here: the held map drops every noted id in one pass when next read, so that deleting many
    // entities of a room costs one rebuild rather than one each.
    void remove(const Entity &old)
    {
        Room *room = m_rooms.peek(old.roomId());
        const qint64 entityId = Traits::entityId(old);
        if (room && room->map.contains(entityId))
            room->removedIds.insert(entityId);
    }

    void clear() { m_rooms.clear(); }
    qint64 size() const { return m_rooms.size(); }

private:
    struct Room
    {
        EntityIdToLastModifiedMap map;
        // Ids still in the map whose entities were deleted.
        QSet<qint64> removedIds;
    };

    EntityIdToLastModifiedMap roomMap(qint64 roomId)
    {
        if (Room *held = m_rooms.object(roomId)) {
            dropRemovedIds(held);
            return held->map;
        }
        // Held only once the load returned: a failed load must not pass for an empty room.
        const EntityIdToLastModifiedMap loaded = Traits::roomMap(m_dao, roomId);
        m_rooms.insert(roomId, Room{loaded, {}});
        return loaded;
    }

    // A new map rather than edits in place: a copy handed out keeps sharing the old one.
    static void dropRemovedIds(Room *room)
    {
        if (room->removedIds.isEmpty())
            return;
        QList<qint64> removed = room->removedIds.values();
        std::sort(removed.begin(), removed.end());
        // Every noted id is in the map: both ascend, and one pass over each drops them.
        auto nextRemoved = removed.cbegin();
        EntityIdToLastModifiedMap rest;
        rest.reserve(room->map.size() - removed.size());
        for (const EntityIdToLastModifiedMap::Entry &entry : room->map) {
            if (nextRemoved != removed.cend() && *nextRemoved == entry.entityId)
                ++nextRemoved;
            else
                rest.insert(entry.entityId, entry.lastModifiedUtcMillis);
        }
        room->map = rest;
        room->removedIds = QSet<qint64>();
    }

    Dao *m_dao;
    LruCache<qint64, Room> m_rooms;
};

} // namespace storage_cache_impl
