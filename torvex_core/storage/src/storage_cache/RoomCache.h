#pragma once

#include "dao/RoomDao.h"

#include <QString>

#include <memory>

namespace storage_cache_impl {

// Loads the whole room table once and answers every read from memory; writes go to the database first.
class RoomCache : public RoomDao
{
public:
    explicit RoomCache(RoomDao *dao);

    qint64 nextRoomId() override;
    void insertRoom(const Room &room) override;
    void updateRoom(const Room &room) override;
    Room findRoomByRoomId(qint64 roomId) override;
    RoomSet selectAllRooms() override;
    void deleteRoomByRoomId(qint64 roomId) override;

    void clear();
    QString toString() const;

private:
    RoomSet &roomSet();

    RoomDao *m_dao;
    std::unique_ptr<RoomSet> m_roomSetPtr;
};

} // namespace storage_cache_impl
