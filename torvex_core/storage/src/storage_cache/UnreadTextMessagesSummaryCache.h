#pragma once

#include "sets/FlatSet.h"
#include "text_message_summaries/UnreadTextMessagesSummary.h"
#include "text_messages/TextMessage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QMap>
#include <QtGlobal>

class StorageCache;
class TextMessageDao;

namespace storage_cache_impl {

// Per user whose summary was asked for, the unread message ids room by room, loaded once and then kept current
// on every message change and read mark. A message is unread for a user related to its room whose read
// timestamps hold no entry for that user; authors and replies count like anyone and anything else.
class UnreadTextMessagesSummaryCache
{
public:
    UnreadTextMessagesSummaryCache(TextMessageDao *dao, StorageCache *storageCache);

    UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId);

    void insert(const TextMessage &textMessage);
    void update(const TextMessage &textMessage, const TextMessage &old);
    void remove(const TextMessage &old);
    void markTextMessagesAsRead(qint64 userId, const FlatSet<qint64> &textMessageIds);
    void markRoomAsRead(qint64 userId, qint64 roomId);

    // Membership changes: the user's summary is loaded afresh on the next request; a room whose relations were
    // all deleted leaves every held summary.
    void forgetUser(qint64 userId);
    void forgetRoom(qint64 roomId);

    void clear();
    qint64 size() const { return m_users.size(); }

    QByteArray toByteArray() const;
    // Appends the same bytes to the list, so that the snapshot is composed in one buffer.
    void appendTo(QByteArray *list) const;
    bool fromByteArray(QByteArrayView bytes);

private:
    using UnreadByRoom = QMap<qint64, FlatSet<qint64>>;

    struct Holder
    {
        qint64 userId = 0;
        FlatSet<qint64> unreadIds;
    };
    // Held users with unread ids in the room, ascending by user: an insert walks this one list beside the
    // room's sorted members, rather than a map and a set per user scattered over the heap.
    using RoomHolders = QList<Holder>;
    struct RoomUnread
    {
        qint64 roomId = 0;
        FlatSet<qint64> unreadIds;
    };

    // Where the user's holder is or would go in the room's ascending list.
    static qsizetype holderPlace(const RoomHolders &holders, qint64 userId);
    // The holder's index, or -1.
    static qsizetype holderIndex(const RoomHolders &holders, qint64 userId);
    UnreadByRoom heldUnread(qint64 userId, const FlatSet<qint64> &roomIds) const;
    void addHolder(qint64 roomId, qint64 userId, const FlatSet<qint64> &unreadIds);
    // Leaves the user's own list of rooms to the caller; drops the room with its last holder.
    void removeHolder(qint64 roomId, qint64 userId);
    // Drops the holders left without ids, from their users' lists too, and the room with its last holder.
    void dropEmptyHolders(qint64 roomId);
    // A read summary's rooms ascending, the last of equal ones kept, as a map would hold them.
    static QList<RoomUnread> ascendingRooms(QList<RoomUnread> rooms);
    void assign(const QHash<qint64, QList<RoomUnread>> &users);

    TextMessageDao *m_dao;
    // Every held user, with the rooms where it has unread ids.
    QHash<qint64, FlatSet<qint64>> m_users;
    QHash<qint64, RoomHolders> m_rooms;
    StorageCache *m_storageCache;
};

} // namespace storage_cache_impl
