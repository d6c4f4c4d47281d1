/*
 * Declares two in-memory DAOs that tests can use in place of database-backed ones. The relation
 * model is built first and its address is given to the message model, which reads memberships from
 * it whenever it computes an unread summary. A test changes both through the ordinary DAO methods,
 * so a membership change shows up in the next summary without further calls. Load counting and the
 * one-time failure let a test see how often, and with what outcome, its subject queries the
 * messages. Some message queries have fixed empty answers and do not reflect the stored messages.
 */
#pragma once

#include "dao/TextMessageDao.h"
#include "dao/UserToRoomRelationDao.h"

#include <QMap>
#include <QSet>

#include <functional>

#include <utility>

// Memberships held as plain pairs; every answer is computed afresh from them.
class ModelUserToRoomRelationDao : public UserToRoomRelationDao
{
public:
    void insertUserToRoomRelation(const UserToRoomRelation &relation) override;
    // A held pair consists of the two ids alone, so there is nothing in it that an update could
    // change.
    void updateUserToRoomRelation(const UserToRoomRelation &relation) override {}
    void deleteAllUserToRoomRelationsByUserId(qint64 userId) override;
    void deleteAllUserToRoomRelationsByRoomId(qint64 roomId) override;
    void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByUserId(qint64 userId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByRoomId(qint64 roomId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds) override;
    UserToRoomRelationSet selectAllUserToRoomRelations() override;
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    FlatSet<qint64> userIdsByMutualRooms(qint64 userId) override;

    // The user id comes first in the pair, as in insertion and removal. Reversed arguments would
    // compile and look up a different membership.
    bool isRelated(qint64 userId, qint64 roomId) const { return m_pairs.contains({userId, roomId}); }

private:
    UserToRoomRelationSet select(const std::function<bool(qint64 userId, qint64 roomId)> &accept) const;

    // Pairs of user id and room id, in that order; being a set, it holds each membership once.
    QSet<std::pair<qint64, qint64>> m_pairs;
};

// The text message table as a plain map, answering every query afresh: the reference the caches are held to.
// Queries the caches load from can be made to throw once.
class ModelTextMessageDao : public TextMessageDao
{
public:
    explicit ModelTextMessageDao(const ModelUserToRoomRelationDao *relations);

    // A live view for comparing and inspecting, not a snapshot: later writes show through it.
    // Reading it neither counts as a load nor triggers a scheduled failure.
    const QMap<qint64, TextMessage> &messages() const { return m_messages; }
    // The next load (a map, a summary, authors, a chart or an issue chart) throws StorageException.
    void failNextLoad() { m_failNextLoad = true; }
    // Total since construction, never reset, so a test measures one step by comparing the values
    // before and after it.
    int loadCount() const { return m_loadCount; }

    // QMap keeps its keys sorted, so lastKey() is the highest id. With 1, 2 and 5 stored the next
    // id is 6; after 5 is deleted it is 3, so ids can be handed out again. Asking twice without an
    // insert gives the same id.
    qint64 nextTextMessageId() override { return m_messages.isEmpty() ? 1 : m_messages.lastKey() + 1; }
    void insertTextMessage(const TextMessage &textMessage) override;
    void updateTextMessage(const TextMessage &textMessage) override;
    void deleteTextMessageByTextMessageId(qint64 textMessageId) override;
    void deleteTextMessagesByUserId(qint64 userId) override;
    void deleteTextMessagesByRoomId(qint64 roomId) override;
    void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId, const EntityIdRange &range) override;
    TextMessage findTextMessageByTextMessageId(qint64 textMessageId) override;
    TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override { return {}; }
    TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) override { return {}; }
    TextMessageSet selectTextMessagesByRoomIdsAndTextMessageType(const FlatSet<qint64> &roomIds,
                                                                 const TextMessageType &textMessageType) override
    {
        return {};
    }
    IssueChart issueChart(const IssueFilter &issueFilter) override;
    // Reads the keys directly, without load(), so it is not counted and cannot be made to fail.
    FlatSet<qint64> selectAllTextMessageIds() override { return FlatSet<qint64>(m_messages.keys()); }
    FlatSet<qint64> selectTextMessageIdsByUserId(qint64 userId) override { return {}; }
    FlatSet<qint64> selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId) override { return {}; }
    TextMessageSet selectTextMessagesByTextMessageIds(const FlatSet<qint64> &textMessageIds) override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) override;
    QByteArray textMessagePageListHash(qint64 roomId, int textMessagesPerPage) override;
    TextMessageSet selectLatestTextMessagesInRoom(qint64 roomId, qint64 greaterThanTextMessageId,
                                                  int maxTextMessagesLimit) override
    {
        return {};
    }
    TextMessageSet selectPreviousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                    qint64 boundaryTextMessageId, int maxTextMessagesLimit) override
    {
        return {};
    }
    TextMessageSet selectNextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                qint64 boundaryTextMessageId, int maxTextMessagesLimit) override
    {
        return {};
    }
    UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) override;
    void setTextMessageReadTimestampsByTextMessageIds(const FlatSet<qint64> &textMessageIds, qint64 userId,
                                                      qint64 readTimestamp) override;
    FlatSet<qint64> setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                                 qint64 readTimestamp) override;
    FlatSet<qint64> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId) override;
    DiscussionChart discussionChartByRoomId(qint64 roomId) override;
    qint64 textMessageCount() override { return m_messages.size(); }
    EntityIdRange topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                                        const TimeRange &createdTimeRange) override
    {
        return {};
    }

private:
    // Has to be the first step of a query that should be countable and able to fail; a query that
    // calls another loading query must not call it as well, or it would count twice.
    void load();
    void markRead(TextMessage *textMessage, qint64 userId, qint64 readTimestamp);

    // Not owned; read through isRelated() only.
    const ModelUserToRoomRelationDao *m_relations;
    // Keyed by the message's own id, which insert and update take from the message. Iteration
    // therefore runs in ascending id order.
    QMap<qint64, TextMessage> m_messages;
    // One-shot: set by failNextLoad() and cleared by the load that throws. Setting it twice before
    // a load still causes one failure.
    bool m_failNextLoad = false;
    int m_loadCount = 0;
};
