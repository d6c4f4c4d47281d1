/*
 * Keeps the unread ids in two hashes that mirror each other: m_rooms lists each room's holders,
 * and m_users lists, per loaded user, the rooms where that user is a holder. A summary is loaded
 * on its first request, entered into both hashes, and rebuilt from them for each answer. Message
 * changes go in through the room side, read marks and forgotten users through the user side, and
 * each path repairs the other side before it returns. Lookups across the hashes dereference
 * without a check, so they depend on that agreement and on no holder being left without ids. The
 * byte form writes out the same state, and reading it back replaces both hashes at once.
 */
#include "storage_cache/UnreadTextMessagesSummaryCache.h"

#include "dao/TextMessageDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "serialization/ArgListByteForm.h"
#include "serialization/ArgReader.h"
#include "storage_cache/StorageCache.h"

#include <QDebug>

#include <algorithm>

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
        return UnreadTextMessagesSummary(userId, heldUnread(userId, *held));
    // The entry is created only after the query returned, so a failed query leaves no empty summary behind.
    const UnreadTextMessagesSummary loaded = m_dao->unreadTextMessagesSummaryByUserId(userId);
    // A user with nothing unread is held too, with an empty set of rooms. The next request is then
    // answered without a query, and a later insert still finds the user among the held ones.
    m_users.insert(userId, FlatSet<qint64>());
    for (auto room = loaded.unreadTextMessageIds().cbegin(); room != loaded.unreadTextMessageIds().cend(); ++room) {
        // A room is held only with unread ids.
        if (!room->isEmpty())
            addHolder(room.key(), userId, room.value());
    }
    // The first answer is also built from the held state rather than from the loaded summary, so
    // it leaves out empty rooms just as later answers do.
    return UnreadTextMessagesSummary(userId, heldUnread(userId, m_users.value(userId)));
}

void UnreadTextMessagesSummaryCache::insert(const TextMessage &textMessage)
{
    // One room's relations come one per user in ascending user order: they are walked as they are, with no
    // set of ids built from them.
    const UserToRoomRelationSet members =
        m_storageCache->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(textMessage.roomId());
    if (m_users.isEmpty())
        return;
    const qint64 roomId = textMessage.roomId();
    const qint64 textMessageId = textMessage.textMessageId();
    const TextMessageReadTimestamps &readers = textMessage.properties().m_textMessageReadTimestamps;
    qsizetype holderCount = 0;
    bool emptied = false;
    const auto room = m_rooms.find(roomId);
    if (room != m_rooms.end()) {
        // Counted before empty holders are dropped. A holder dropped below has read this message,
        // so it could not join again, and the comparison with the number of held users stays
        // right.
        holderCount = room->size();
        // Both lists ascend by user, so one pass pairs them and the member iterator never goes
        // back. With members 2, 4, 6 and holders 2, 5, 6, holder 2 matches, holder 5 moves the
        // iterator to 6 and is skipped, and holder 6 matches. Holders without a relation to the
        // room keep their ids unchanged.
        auto member = members.begin();
        for (Holder &holder : *room) {
            while (member != members.end() && member->userId() < holder.userId)
                ++member;
            if (member == members.end())
                break;
            if (member->userId() != holder.userId)
                continue;
            if (readers.contains(holder.userId)) {
                holder.unreadIds.remove(textMessageId);
                emptied = emptied || holder.unreadIds.isEmpty();
            } else {
                holder.unreadIds.insert(textMessageId);
            }
        }
    }
    if (emptied)
        dropEmptyHolders(roomId);
    // Every holder is held: when all held users hold the room, no member joins it.
    if (m_users.size() == holderCount)
        return;
    // Looked up anew because dropEmptyHolders may have erased the room, which leaves the earlier
    // iterator unusable.
    const auto holders = m_rooms.constFind(roomId);
    const auto joins = [&](qint64 userId) {
        return !readers.contains(userId) && (holders == m_rooms.cend() || holderIndex(*holders, userId) < 0);
    };
    // Users are collected first and added afterwards: addHolder writes to both hashes, which must
    // not happen while m_users is being iterated or while the holders iterator is still in use.
    QList<qint64> joining;
    // Whichever side is smaller is walked; the other is searched.
    if (m_users.size() < members.size()) {
        // With 3 held users and 500 members this takes three binary searches; the other branch
        // would look up 500 members. The search needs the members ascending by user.
        for (auto user = m_users.cbegin(); user != m_users.cend(); ++user) {
            const auto member = std::lower_bound(
                members.begin(), members.end(), user.key(),
                [](const UserToRoomRelation &relation, qint64 userId) { return relation.userId() < userId; });
            if (member != members.end() && member->userId() == user.key() && joins(user.key()))
                joining.append(user.key());
        }
        // Hash order is arbitrary, so sorting gives the same ascending order as the other branch,
        // where members already come by user.
        std::sort(joining.begin(), joining.end());
    } else {
        for (const UserToRoomRelation &member : members) {
            if (m_users.contains(member.userId()) && joins(member.userId()))
                joining.append(member.userId());
        }
    }
    for (const qint64 userId : std::as_const(joining))
        addHolder(roomId, userId, FlatSet<qint64>(QList<qint64>{textMessageId}));
}

void UnreadTextMessagesSummaryCache::update(const TextMessage &textMessage, const TextMessage &old)
{
    // Removing goes by the old room and inserting by the new one, so a message moved from room 5
    // to room 6 leaves the first and enters the second. Changed read timestamps are covered as
    // well, since insert judges every held member afresh. A holder whose only id was this message
    // is dropped here and joins again if the message is still unread.
    remove(old);
    insert(textMessage);
}

void UnreadTextMessagesSummaryCache::remove(const TextMessage &old)
{
    const auto room = m_rooms.find(old.roomId());
    if (room == m_rooms.end())
        return;
    bool emptied = false;
    for (Holder &holder : *room) {
        // No relation or read timestamp is consulted: the id goes from every holder of the room,
        // and removing it where it is absent changes nothing.
        holder.unreadIds.remove(old.textMessageId());
        emptied = emptied || holder.unreadIds.isEmpty();
    }
    if (emptied)
        dropEmptyHolders(old.roomId());
}

void UnreadTextMessagesSummaryCache::markTextMessagesAsRead(qint64 userId, const FlatSet<qint64> &textMessageIds)
{
    const auto user = m_users.find(userId);
    if (user == m_users.end())
        return;
    // A copy is walked because the loop removes rooms from the user's own set.
    const FlatSet<qint64> roomIds = *user;
    for (const qint64 roomId : roomIds) {
        RoomHolders &holders = m_rooms.find(roomId).value();
        FlatSet<qint64> &unreadIds = holders[holderIndex(holders, userId)].unreadIds;
        // The ids come without their rooms, so each is tried in every room the user holds.
        for (const qint64 textMessageId : textMessageIds)
            unreadIds.remove(textMessageId);
        if (unreadIds.isEmpty()) {
            // The unreadIds reference ends with this call, as its holder is destroyed. The user
            // iterator stays valid because removeHolder changes only m_rooms.
            removeHolder(roomId, userId);
            user->remove(roomId);
        }
    }
}

void UnreadTextMessagesSummaryCache::markRoomAsRead(qint64 userId, qint64 roomId)
{
    const auto user = m_users.find(userId);
    if (user == m_users.end() || !user->contains(roomId))
        return;
    removeHolder(roomId, userId);
    user->remove(roomId);
}

void UnreadTextMessagesSummaryCache::forgetUser(qint64 userId)
{
    const auto user = m_users.constFind(userId);
    if (user == m_users.cend())
        return;
    for (const qint64 roomId : *user)
        removeHolder(roomId, userId);
    // Erased last, since the loop above reads the room set stored in this entry. With the entry
    // gone, the next request queries again.
    m_users.erase(user);
}

void UnreadTextMessagesSummaryCache::forgetRoom(qint64 roomId)
{
    // A room that is not held yields an empty list, so the loop does nothing. The users themselves
    // stay held, with one room fewer.
    const RoomHolders holders = m_rooms.take(roomId);
    for (const Holder &holder : holders)
        m_users.find(holder.userId)->remove(roomId);
}

void UnreadTextMessagesSummaryCache::clear()
{
    m_users.clear();
    m_rooms.clear();
}

QByteArray UnreadTextMessagesSummaryCache::toByteArray() const
{
    QByteArray list;
    appendTo(&list);
    return list;
}

void UnreadTextMessagesSummaryCache::appendTo(QByteArray *list) const
{
    // Each user's item is UnreadTextMessagesSummary's byte form. It is written room by room as the holders lie,
    // rooms ascending, each holder's ids at its user's place: the sizes are summed first, so that every item
    // starts where it ends up, with no summary or map built per user.
    QHash<qint64, qsizetype> places;
    places.reserve(m_users.size());
    // Each size starts with the user id alone, which is the whole summary of a user with nothing
    // unread. Such a user is therefore written too and is still held after reading back.
    for (auto user = m_users.cbegin(); user != m_users.cend(); ++user)
        places.insert(user.key(), ArgListByteForm::Int64ItemSize);
    QList<qint64> roomIds = m_rooms.keys();
    std::sort(roomIds.begin(), roomIds.end());
    for (const qint64 roomId : std::as_const(roomIds)) {
        for (const Holder &holder : *m_rooms.constFind(roomId)) {
            places[holder.userId] +=
                ArgListByteForm::Int64ItemSize + ArgListByteForm::int64VectorItemSize(holder.unreadIds.size());
        }
    }
    qsizetype size = list->size();
    for (const qsizetype summarySize : std::as_const(places))
        size += ArgListByteForm::ByteArrayItemOverhead + summarySize;
    qsizetype position = list->size();
    list->resize(size);
    char *data = list->data();
    // Each entry of places changes meaning here, from the summary's size to the offset where its
    // next room goes. If the list already has 100 bytes, the first item starts at offset 100 and
    // the second follows it by the item overhead plus the first summary's size.
    for (auto place = places.begin(); place != places.end(); ++place) {
        const qsizetype summarySize = *place;
        char *summary = ArgListByteForm::writeByteArrayItemPrefix(data + position, summarySize);
        *place = ArgListByteForm::writeInt64Item(summary, place.key()) - data;
        position += ArgListByteForm::ByteArrayItemOverhead + summarySize;
    }
    for (const qint64 roomId : std::as_const(roomIds)) {
        for (const Holder &holder : *m_rooms.constFind(roomId)) {
            // Rooms are visited in ascending order and each write moves the user's offset on, so
            // every summary gets its rooms ascending although the users' writes interleave.
            qsizetype &place = places[holder.userId];
            char *at = ArgListByteForm::writeInt64Item(data + place, roomId);
            place = ArgListByteForm::writeInt64VectorItem(at, holder.unreadIds.values()) - data;
        }
    }
}

bool UnreadTextMessagesSummaryCache::fromByteArray(QByteArrayView bytes)
{
    // The summaries are read in place as UnreadTextMessagesSummary::fromByteArray reads them: a later user or
    // room replaces an earlier one, and ids are sorted without repeats.
    ArgReader reader(bytes);
    // Everything is parsed into this local hash first, so that input rejected halfway leaves the
    // held summaries as they were.
    QHash<qint64, QList<RoomUnread>> users;
    while (reader.hasNext()) {
        const QByteArrayView summaryBytes = reader.readByteArrayView();
        if (reader.hasError())
            break;
        // An empty item is the null summary.
        if (summaryBytes.isEmpty())
            return false;
        ArgReader summary(summaryBytes);
        const qint64 userId = summary.readInt64();
        QList<RoomUnread> rooms;
        while (summary.hasNext()) {
            const qint64 roomId = summary.readInt64();
            rooms.append(RoomUnread{roomId, FlatSet<qint64>(summary.readInt64Vector())});
        }
        if (summary.hasError()) {
            qCritical().noquote() << summary.errorText();
            return false;
        }
        users.insert(userId, ascendingRooms(std::move(rooms)));
    }
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return false;
    }
    assign(users);
    return true;
}

qsizetype UnreadTextMessagesSummaryCache::holderPlace(const RoomHolders &holders, qint64 userId)
{
    // For holders 2, 5, 9 the place of 5 is 1, of 7 is 2 and of 10 is 3, the list's size.
    // holderIndex turns the last two into -1, because no holder with that user stands there.
    return std::lower_bound(holders.cbegin(), holders.cend(), userId,
                            [](const Holder &holder, qint64 id) { return holder.userId < id; })
           - holders.cbegin();
}

qsizetype UnreadTextMessagesSummaryCache::holderIndex(const RoomHolders &holders, qint64 userId)
{
    const qsizetype place = holderPlace(holders, userId);
    return place < holders.size() && holders.at(place).userId == userId ? place : -1;
}

UnreadTextMessagesSummaryCache::UnreadByRoom UnreadTextMessagesSummaryCache::heldUnread(
    qint64 userId, const FlatSet<qint64> &roomIds) const
{
    UnreadByRoom unread;
    for (const qint64 roomId : roomIds) {
        const RoomHolders &holders = *m_rooms.constFind(roomId);
        // The hint at the end makes appending cheap when room ids come ascending; a hint that does
        // not fit costs only time.
        unread.insert(unread.cend(), roomId, holders.at(holderIndex(holders, userId)).unreadIds);
    }
    return unread;
}

void UnreadTextMessagesSummaryCache::addHolder(qint64 roomId, qint64 userId, const FlatSet<qint64> &unreadIds)
{
    // The user must not yet be a holder of this room, or it would be listed twice, and unreadIds
    // must not be empty. Callers see to both.
    RoomHolders &holders = m_rooms[roomId];
    holders.insert(holderPlace(holders, userId), Holder{userId, unreadIds});
    m_users[userId].insert(roomId);
}

void UnreadTextMessagesSummaryCache::removeHolder(qint64 roomId, qint64 userId)
{
    const auto room = m_rooms.find(roomId);
    // The room must be held and the user must be one of its holders, as an index of -1 is not
    // valid here.
    room->remove(holderIndex(*room, userId));
    if (room->isEmpty())
        m_rooms.erase(room);
}

void UnreadTextMessagesSummaryCache::dropEmptyHolders(qint64 roomId)
{
    const auto room = m_rooms.find(roomId);
    // The test also edits m_users, which is sound because removeIf runs over the room's list, a
    // separate container.
    room->removeIf([this, roomId](const Holder &holder) {
        if (!holder.unreadIds.isEmpty())
            return false;
        m_users.find(holder.userId)->remove(roomId);
        return true;
    });
    if (room->isEmpty())
        m_rooms.erase(room);
}

QList<UnreadTextMessagesSummaryCache::RoomUnread> UnreadTextMessagesSummaryCache::ascendingRooms(
    QList<RoomUnread> rooms)
{
    // Strictly ascending rooms such as 3, 5, 9 are returned as they are; equal neighbours count as
    // out of order, so repeats reach the reduction below.
    if (std::adjacent_find(rooms.cbegin(), rooms.cend(), [](const RoomUnread &left, const RoomUnread &right) {
            return left.roomId >= right.roomId;
        }) == rooms.cend())
        return rooms;
    // The last of equal rooms is kept: stably sorted, each run of equals is reduced to its last entry.
    std::stable_sort(rooms.begin(), rooms.end(),
                     [](const RoomUnread &left, const RoomUnread &right) { return left.roomId < right.roomId; });
    // Rooms read as 7, 3, 7 are sorted to 3, 7, 7 with the later 7 still last, and that one is
    // kept. An unstable sort could keep the earlier one's ids instead.
    QList<RoomUnread> unique;
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        if (i + 1 == rooms.size() || rooms.at(i + 1).roomId != rooms.at(i).roomId)
            unique.append(rooms.at(i));
    }
    return unique;
}

void UnreadTextMessagesSummaryCache::assign(const QHash<qint64, QList<RoomUnread>> &users)
{
    m_users.clear();
    m_rooms.clear();
    m_users.reserve(users.size());
    // Users taken in ascending order append to each room's holders in order: no room's list needs sorting.
    QList<qint64> userIds = users.keys();
    std::sort(userIds.begin(), userIds.end());
    for (const qint64 userId : std::as_const(userIds)) {
        const QList<RoomUnread> &rooms = *users.constFind(userId);
        QList<qint64> roomIds;
        roomIds.reserve(rooms.size());
        for (const RoomUnread &room : rooms) {
            // A room is held only with unread ids.
            if (room.unreadIds.isEmpty())
                continue;
            // If users 2 and 5 both have unread ids in room 7, its list becomes 2, 5 by appending
            // alone, in the order that holderPlace searches.
            m_rooms[room.roomId].append(Holder{userId, room.unreadIds});
            roomIds.append(room.roomId);
        }
        // Outside the room loop, so a user whose rooms were all empty, or who had none, is held as
        // well.
        m_users.insert(userId, FlatSet<qint64>(roomIds));
    }
}

} // namespace storage_cache_impl
