/*
 * Answers DAO calls from two in-memory containers: a set of user and room id pairs, and a map of
 * text messages by id. Writes change the containers, and the computed queries scan them again on
 * each call, keeping no derived results. The unread summary joins both, asking the relation model
 * which rooms a user belongs to. Queries that begin with load() are counted and can be made to
 * fail once, while the writes and the lookups by message id bypass it.
 */
#include "ModelTextMessageDao.h"

#include "StorageException.h"

void ModelUserToRoomRelationDao::insertUserToRoomRelation(const UserToRoomRelation &relation)
{
    // Just the two ids are kept. Inserting a pair that is already held leaves the set unchanged
    // and raises no error.
    m_pairs.insert({relation.userId(), relation.roomId()});
}

void ModelUserToRoomRelationDao::deleteAllUserToRoomRelationsByUserId(qint64 userId)
{
    m_pairs.removeIf([userId](const std::pair<qint64, qint64> &pair) { return pair.first == userId; });
}

void ModelUserToRoomRelationDao::deleteAllUserToRoomRelationsByRoomId(qint64 roomId)
{
    m_pairs.removeIf([roomId](const std::pair<qint64, qint64> &pair) { return pair.second == roomId; });
}

void ModelUserToRoomRelationDao::deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    // Removing a pair that is not held does nothing.
    m_pairs.remove({userId, roomId});
}

UserToRoomRelationSet ModelUserToRoomRelationDao::selectUserToRoomRelationsByUserId(qint64 userId)
{
    return select([userId](qint64 user, qint64) { return user == userId; });
}

UserToRoomRelationSet ModelUserToRoomRelationDao::selectUserToRoomRelationsByRoomId(qint64 roomId)
{
    return select([roomId](qint64, qint64 room) { return room == roomId; });
}

UserToRoomRelationSet ModelUserToRoomRelationDao::selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds)
{
    // The lambda captures roomIds by reference, which is fine because select() runs it before
    // returning and does not store it.
    return select([&roomIds](qint64, qint64 room) { return roomIds.contains(room); });
}

UserToRoomRelationSet ModelUserToRoomRelationDao::selectAllUserToRoomRelations()
{
    return select([](qint64, qint64) { return true; });
}

UserToRoomRelation ModelUserToRoomRelationDao::findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    // A missing pair yields a default-constructed relation instead of an exception.
    return isRelated(userId, roomId) ? UserToRoomRelation(userId, roomId, {}) : UserToRoomRelation();
}

FlatSet<qint64> ModelUserToRoomRelationDao::userIdsByMutualRooms(qint64 userId)
{
    return {};
}

// Shared scan behind the relation queries: each passes a predicate, and the accepted pairs are
// turned back into relation objects with an empty third argument, since the set holds nothing but
// ids. QSet iterates in no defined order, so the list is built in arbitrary order.
UserToRoomRelationSet ModelUserToRoomRelationDao::select(
    const std::function<bool(qint64 userId, qint64 roomId)> &accept) const
{
    QList<UserToRoomRelation> relations;
    for (const auto &[userId, roomId] : m_pairs) {
        if (accept(userId, roomId))
            relations.append(UserToRoomRelation(userId, roomId, {}));
    }
    return UserToRoomRelationSet(relations);
}

// The relation model is borrowed, not owned. It must outlive this object, and the unread summary
// dereferences it for every message it scans.
ModelTextMessageDao::ModelTextMessageDao(const ModelUserToRoomRelationDao *relations)
    : m_relations(relations)
{
}

void ModelTextMessageDao::insertTextMessage(const TextMessage &textMessage)
{
    // QMap::insert replaces the value of an existing key, so a second insert with the same id
    // overwrites the message instead of failing.
    m_messages.insert(textMessage.textMessageId(), textMessage);
}

void ModelTextMessageDao::updateTextMessage(const TextMessage &textMessage)
{
    // The check is needed because QMap::insert would otherwise add the message. Updating an
    // unknown id thus changes nothing, as an SQL update that matches no row would.
    if (m_messages.contains(textMessage.textMessageId()))
        m_messages.insert(textMessage.textMessageId(), textMessage);
}

void ModelTextMessageDao::deleteTextMessageByTextMessageId(qint64 textMessageId)
{
    m_messages.remove(textMessageId);
}

void ModelTextMessageDao::deleteTextMessagesByUserId(qint64 userId)
{
    m_messages.removeIf([userId](const auto &entry) { return entry.value().userId() == userId; });
}

void ModelTextMessageDao::deleteTextMessagesByRoomId(qint64 roomId)
{
    m_messages.removeIf([roomId](const auto &entry) { return entry.value().roomId() == roomId; });
}

void ModelTextMessageDao::deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId, const EntityIdRange &range)
{
    // Both ends of the range are included: for 3 to 5, messages 3, 4 and 5 go if they belong to
    // the room, while those of other rooms stay.
    m_messages.removeIf([&](const auto &entry) {
        return entry.value().roomId() == roomId && entry.key() >= range.firstEntityId()
            && entry.key() <= range.lastEntityId();
    });
}

TextMessage ModelTextMessageDao::findTextMessageByTextMessageId(qint64 textMessageId)
{
    // An unknown id gives a default-constructed TextMessage.
    return m_messages.value(textMessageId);
}

IssueChart ModelTextMessageDao::issueChart(const IssueFilter &issueFilter)
{
    // Runs before any work, so a scheduled failure throws without a partial result.
    load();
    IssueChart::TextMessageIdsByIssueStatus idsByStatus;
    QList<qint64> roomIds;
    QList<qint64> userIds;
    QList<qint64> assigneeIds;
    // std::as_const picks the const iterators, so the loop cannot make an implicitly shared QMap
    // detach and copy itself.
    for (const TextMessage &textMessage : std::as_const(m_messages)) {
        // The room, author and assignee ids come from the same matching issues as the status sets,
        // so an issue the filter rejects contributes to none of them.
        if (textMessage.textMessageType() != TextMessageType::Issue
            || !issueFilter.matches(textMessage.userId(), textMessage.roomId(), textMessage.properties()))
            continue;
        // operator[] creates the empty set when a status is met for the first time, so statuses
        // without a matching issue have no entry.
        idsByStatus[textMessage.properties().m_issueStatus].insert(textMessage.textMessageId());
        roomIds.append(textMessage.roomId());
        userIds.append(textMessage.userId());
        assigneeIds.append(textMessage.properties().m_issueAssignees);
    }
    return IssueChart(idsByStatus, FlatSet<qint64>(roomIds), FlatSet<qint64>(userIds), FlatSet<qint64>(assigneeIds));
}

TextMessageSet ModelTextMessageDao::selectTextMessagesByTextMessageIds(const FlatSet<qint64> &textMessageIds)
{
    QList<TextMessage> found;
    for (const qint64 textMessageId : textMessageIds) {
        // Ids without a message are skipped, so the result can be smaller than the request. This
        // lookup does not count as a load.
        if (m_messages.contains(textMessageId))
            found.append(m_messages.value(textMessageId));
    }
    return TextMessageSet(found);
}

EntityIdToLastModifiedMap ModelTextMessageDao::textMessageIdToLastModifiedMap(qint64 roomId)
{
    load();
    EntityIdToLastModifiedMap map;
    for (const TextMessage &textMessage : std::as_const(m_messages)) {
        if (textMessage.roomId() == roomId)
            map.insert(textMessage.textMessageId(), textMessage.lastModifiedUtcMillis());
    }
    return map;
}

EntityIdToLastModifiedMap ModelTextMessageDao::textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    // Builds the map of the whole room first and then narrows it, so the call counts as one load
    // and can fail like the whole-room query.
    return textMessageIdToLastModifiedMap(roomId).subMap(range);
}

QByteArray ModelTextMessageDao::textMessagePageListHash(qint64 roomId, int textMessagesPerPage)
{
    // The hash is derived from the room's current map, paged by the given size, so it also costs
    // exactly one load.
    return textMessageIdToLastModifiedMap(roomId).toEntityPageList(textMessagesPerPage).calcHash();
}

UnreadTextMessagesSummary ModelTextMessageDao::unreadTextMessagesSummaryByUserId(qint64 userId)
{
    load();
    QMap<qint64, FlatSet<qint64>> unread;
    for (const TextMessage &textMessage : std::as_const(m_messages)) {
        // A message is unread when the user belongs to its room and has no read timestamp on it.
        // The author is not considered, so a user's own message counts too. With user 7 in room 1,
        // message 5 read by 7 and message 6 not, the result is room 1 with {6}; rooms with nothing
        // unread get no entry.
        if (m_relations->isRelated(userId, textMessage.roomId())
            && !textMessage.properties().m_textMessageReadTimestamps.contains(userId))
            unread[textMessage.roomId()].insert(textMessage.textMessageId());
    }
    return UnreadTextMessagesSummary(userId, unread);
}

void ModelTextMessageDao::setTextMessageReadTimestampsByTextMessageIds(const FlatSet<qint64> &textMessageIds,
                                                                       qint64 userId, qint64 readTimestamp)
{
    for (const qint64 textMessageId : textMessageIds) {
        // Ids without a message are ignored. No check is made for an earlier timestamp, so
        // markRead() also runs on messages this user has already read.
        const auto it = m_messages.find(textMessageId);
        if (it != m_messages.end())
            markRead(&it.value(), userId, readTimestamp);
    }
}

FlatSet<qint64> ModelTextMessageDao::setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                                                  qint64 readTimestamp)
{
    // Collects only the messages that were unread before this call, so repeating it for the same
    // room and user returns an empty set. Membership in the room is not checked.
    FlatSet<qint64> marked;
    for (TextMessage &textMessage : m_messages) {
        if (textMessage.roomId() == roomId && !textMessage.properties().m_textMessageReadTimestamps.contains(userId)) {
            markRead(&textMessage, userId, readTimestamp);
            marked.insert(textMessage.textMessageId());
        }
    }
    return marked;
}

FlatSet<qint64> ModelTextMessageDao::selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId)
{
    load();
    FlatSet<qint64> userIds;
    for (const TextMessage &textMessage : std::as_const(m_messages)) {
        if (textMessage.roomId() == roomId)
            userIds.insert(textMessage.userId());
    }
    return userIds;
}

DiscussionChart ModelTextMessageDao::discussionChartByRoomId(qint64 roomId)
{
    load();
    FlatSet<qint64> topLevelIds;
    DiscussionChart::ChildTextMessageIds childIds;
    DiscussionChart::TextMessageCreatedUtcMillis createdTimes;
    // Splits the room's messages into replies, grouped by parent, and top-level ones. If 1 and 2
    // are top-level and 3 is in a discussion under 1, the top-level ids are {1, 2}, the children
    // are 1 with {3}, and the created times cover 1, 2 and 3.
    for (const TextMessage &textMessage : std::as_const(m_messages)) {
        if (textMessage.roomId() != roomId)
            continue;
        if (textMessage.isInDiscussion())
            childIds[textMessage.parentTextMessageId()].insert(textMessage.textMessageId());
        else
            topLevelIds.insert(textMessage.textMessageId());
        createdTimes.insert(textMessage.textMessageId(), textMessage.createdUtcMillis());
    }
    return DiscussionChart(roomId, topLevelIds, childIds, createdTimes);
}

void ModelTextMessageDao::load()
{
    // Counted before the failure check, so a load that throws is included in loadCount().
    ++m_loadCount;
    if (m_failNextLoad) {
        // Cleared before the throw, so exactly one load fails and a retry gets through.
        m_failNextLoad = false;
        throw StorageException(QStringLiteral("ModelTextMessageDao"), QStringLiteral("load failed on purpose"));
    }
}

void ModelTextMessageDao::markRead(TextMessage *textMessage, qint64 userId, qint64 readTimestamp)
{
    // The properties are copied, changed and set back as a whole, so the message keeps its other
    // properties. The pointer must refer to a value inside m_messages for the change to last.
    TextMessageProperties properties = textMessage->properties();
    properties.m_textMessageReadTimestamps.insert(userId, readTimestamp);
    textMessage->setProperties(properties);
}
