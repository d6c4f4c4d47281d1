#pragma once

#include "enums/RoomType.h"
#include "prime/TimeRange.h"
#include "rooms/Room.h"
#include "sets/FlatSet.h"
#include "sets/RoomSet.h"
#include "sets/UserToRoomRelationSet.h"

#include <QList>
#include <QObject>
#include <QtGlobal>

// Rooms: creation with their first members, changes, the deletion cascades and the room queries.
class RoomEngine : public QObject
{
    Q_OBJECT

public:
    explicit RoomEngine(QObject *parent);

    // Every call uses up one id.
    virtual qint64 nextRoomId() = 0;
    virtual void createRoom(const Room &room, const UserToRoomRelationSet &userToRoomRelations) = 0;
    virtual void createPrivateRoom(qint64 userId, qint64 otherUserId) = 0;
    virtual void updateRoom(const Room &room) = 0;
    // The room with its attachments, transfer tasks, text messages and relations.
    virtual void deleteRoom(qint64 roomId) = 0;
    // The top-level messages created within the range, with their discussions and attachments.
    virtual void clearChatHistory(qint64 roomId, const TimeRange &topLevelTextMessageCreatedTimeRange) = 0;
    virtual Room findRoomByRoomId(qint64 roomId) = 0;
    virtual Room findPrivateRoom(qint64 userId, qint64 otherUserId) = 0;
    virtual RoomSet selectRoomsByRoomIds(const QList<qint64> &roomIds) = 0;
    virtual RoomSet selectRoomsByUserId(qint64 userId) = 0;
    virtual RoomSet selectRoomsByUserIdAndRoomType(qint64 userId, const RoomType &roomType) = 0;
    virtual FlatSet<qint64> roomIdsByUserIdAndRoomType(qint64 userId, const RoomType &roomType) = 0;
    virtual RoomSet selectAllRooms() = 0;
    virtual bool isUserRelatedToRoom(qint64 userId, qint64 roomId) = 0;
};
