#pragma once

#include "RoomEngine.h"
#include "events/EngineEvent.h"

class Engine;
class StorageCache;

namespace engine_impl {

// Rooms are read anew from the storage cache on every call. Relations written with a new room go straight
// through their data-access object; the cascades of a deletion reach the task and relation engines, so that each
// deleted task and membership is announced before the room's own event.
class RoomEngineImpl : public RoomEngine
{
    Q_OBJECT

public:
    RoomEngineImpl(StorageCache *storageCache, Engine *engine);

    qint64 nextRoomId() override;
    void createRoom(const Room &room, const UserToRoomRelationSet &userToRoomRelations) override;
    void createPrivateRoom(qint64 userId, qint64 otherUserId) override;
    void updateRoom(const Room &room) override;
    void deleteRoom(qint64 roomId) override;
    void clearChatHistory(qint64 roomId, const TimeRange &topLevelTextMessageCreatedTimeRange) override;
    Room findRoomByRoomId(qint64 roomId) override;
    Room findPrivateRoom(qint64 userId, qint64 otherUserId) override;
    RoomSet selectRoomsByRoomIds(const QList<qint64> &roomIds) override;
    RoomSet selectRoomsByUserId(qint64 userId) override;
    RoomSet selectRoomsByUserIdAndRoomType(qint64 userId, const RoomType &roomType) override;
    FlatSet<qint64> roomIdsByUserIdAndRoomType(qint64 userId, const RoomType &roomType) override;
    RoomSet selectAllRooms() override;
    bool isUserRelatedToRoom(qint64 userId, qint64 roomId) override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    // The lowest private room that holds the user alone; a room of one's own is what equal ids ask for.
    Room findPrivateRoomOfOne(qint64 userId);
    // Both task engines, upload first, each announcing the tasks it deletes.
    void deleteAttachmentTasks(const FlatSet<qint64> &attachmentIds);
    QList<qint64> usersToNotify(qint64 roomId);

    StorageCache *m_storageCache;
    Engine *m_engine;
};

} // namespace engine_impl
