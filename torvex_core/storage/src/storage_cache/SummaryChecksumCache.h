#pragma once

#include "storage_cache/LruCache.h"
#include "storage_cache/StorageCacheUtil.h"
#include "storage_cache/SummaryChecksum.h"

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <utility>

namespace storage_cache_impl {

// Per room and page size, the summary checksum of the room's map, read through the owner (so from its
// last-modified cache, not the database), and dropped for a room whenever one of its entities changes. Page
// sizes below 1 are held as 1 (the same checksum); a room keeps its last few page sizes and rooms are held
// least recently used, because both keys come from clients.
template <typename Traits>
class SummaryChecksumCache
{
public:
    using Owner = typename Traits::Dao;
    using Entity = typename Traits::Entity;
    static constexpr qint64 kDefaultMaxRooms = 4096;
    static constexpr qsizetype kMaxPageSizesPerRoom = 8;
    static constexpr qsizetype kChecksumSize = 20;

    explicit SummaryChecksumCache(Owner *owner, qint64 maxRooms = kDefaultMaxRooms)
        : m_owner(owner)
        , m_rooms(maxRooms)
    {
    }

    QByteArray summaryChecksum(qint64 roomId, int entitiesPerPage)
    {
        const qint64 pageSize = std::max<qint64>(entitiesPerPage, 1);
        if (const PageChecksums *held = m_rooms.object(roomId)) {
            for (const auto &[heldPageSize, checksum] : *held) {
                if (heldPageSize == pageSize)
                    return checksum;
            }
        }
        // Computed before anything is registered, so that a failed read leaves no entry behind.
        const QByteArray checksum = SummaryChecksum::ofMap(Traits::roomMap(m_owner, roomId), pageSize);
        PageChecksums *room = m_rooms.object(roomId);
        if (!room) {
            m_rooms.insert(roomId, PageChecksums());
            room = m_rooms.peek(roomId);
        }
        addPageSize(room, pageSize, checksum);
        return checksum;
    }

    // Called for inserted and for deleted entities alike.
    void insert(const Entity &entity) { m_rooms.remove(entity.roomId()); }
    void update(const Entity &entity, const Entity &old)
    {
        m_rooms.remove(entity.roomId());
        m_rooms.remove(old.roomId());
    }

    void clear() { m_rooms.clear(); }
    qint64 size() const { return m_rooms.size(); }

    QByteArray toByteArray() const
    {
        StorageCacheUtil::BytesByIdById hash;
        m_rooms.forEach([&hash](qint64 roomId, const PageChecksums &room) {
            StorageCacheUtil::BytesById &inner = hash[roomId];
            for (const auto &[pageSize, checksum] : room)
                inner.insert(pageSize, checksum);
        });
        return StorageCacheUtil::toByteArray(hash);
    }

    // All or nothing: a checksum that is not a digest rejects the whole form.
    bool fromByteArray(const QByteArray &bytes)
    {
        StorageCacheUtil::BytesByIdById hash;
        if (!StorageCacheUtil::fromByteArray(bytes, &hash))
            return false;
        for (const StorageCacheUtil::BytesById &inner : std::as_const(hash)) {
            for (const QByteArray &checksum : inner) {
                if (checksum.size() != kChecksumSize) {
                    qCritical() << "Wrong summary checksum size:" << checksum.size();
                    return false;
                }
            }
        }
        m_rooms.clear();
        for (auto room = hash.cbegin(); room != hash.cend(); ++room) {
            PageChecksums pageChecksums;
            for (auto it = room->cbegin(); it != room->cend(); ++it)
                addPageSize(&pageChecksums, std::max<qint64>(it.key(), 1), it.value());
            m_rooms.insert(room.key(), pageChecksums);
        }
        return true;
    }

private:
    // Oldest first; a handful at most, so a scan beats a hash.
    using PageChecksums = QList<std::pair<qint64, QByteArray>>;

    static void addPageSize(PageChecksums *room, qint64 pageSize, const QByteArray &checksum)
    {
        for (auto &[heldPageSize, heldChecksum] : *room) {
            if (heldPageSize == pageSize) {
                heldChecksum = checksum;
                return;
            }
        }
        if (room->size() >= kMaxPageSizesPerRoom)
            room->removeFirst();
        room->append({pageSize, checksum});
    }

    Owner *m_owner;
    LruCache<qint64, PageChecksums> m_rooms;
};

} // namespace storage_cache_impl
