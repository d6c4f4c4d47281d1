#pragma once

#include "dao/TextMessageDao.h"
#include "storage_cache/DiscussionChartCache.h"
#include "storage_cache/EntityIdToLastModifiedCache.h"
#include "storage_cache/IssueChartCache.h"
#include "storage_cache/SummaryChecksumCache.h"
#include "storage_cache/TextMessageHash.h"
#include "storage_cache/TextMessageSyncTraits.h"
#include "storage_cache/UnreadTextMessagesSummaryCache.h"
#include "storage_cache/UserIdsByRoomIdCache.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class StorageCache;

namespace storage_cache_impl {

// Text messages written through to the database, then applied to the derived members: the recently read
// messages, the per-room sync maps and checksums, the unread summaries, the room authors, the discussion and
// the issue charts. Reads come from those members, which fill themselves from the database, or pass straight
// through. Unread summaries, discussion charts and checksums are the snapshot kept across a clean restart.
class TextMessageCache : public TextMessageDao
{
public:
    TextMessageCache(TextMessageDao *dao, StorageCache *storageCache);

    qint64 nextTextMessageId() override;
    void insertTextMessage(const TextMessage &textMessage) override;
    void updateTextMessage(const TextMessage &textMessage) override;
    void deleteTextMessageByTextMessageId(qint64 textMessageId) override;
    void deleteTextMessagesByUserId(qint64 userId) override;
    void deleteTextMessagesByRoomId(qint64 roomId) override;
    void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId, const EntityIdRange &range) override;
    TextMessage findTextMessageByTextMessageId(qint64 textMessageId) override;
    TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) override;
    TextMessageSet selectTextMessagesByRoomIdsAndTextMessageType(const FlatSet<qint64> &roomIds,
                                                                 const TextMessageType &textMessageType) override;
    IssueChart issueChart(const IssueFilter &issueFilter) override;
    FlatSet<qint64> selectAllTextMessageIds() override;
    FlatSet<qint64> selectTextMessageIdsByUserId(qint64 userId) override;
    FlatSet<qint64> selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    TextMessageSet selectTextMessagesByTextMessageIds(const FlatSet<qint64> &textMessageIds) override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) override;
    QByteArray textMessagePageListHash(qint64 roomId, int textMessagesPerPage) override;
    TextMessageSet selectLatestTextMessagesInRoom(qint64 roomId, qint64 greaterThanTextMessageId,
                                                  int maxTextMessagesLimit) override;
    TextMessageSet selectPreviousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                    qint64 boundaryTextMessageId, int maxTextMessagesLimit) override;
    TextMessageSet selectNextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                qint64 boundaryTextMessageId, int maxTextMessagesLimit) override;
    UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) override;
    void setTextMessageReadTimestampsByTextMessageIds(const FlatSet<qint64> &textMessageIds, qint64 userId,
                                                      qint64 readTimestamp) override;
    FlatSet<qint64> setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                                 qint64 readTimestamp) override;
    FlatSet<qint64> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId) override;
    DiscussionChart discussionChartByRoomId(qint64 roomId) override;
    qint64 textMessageCount() override;
    EntityIdRange topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                                        const TimeRange &createdTimeRange) override;

    // Relation changes reach the unread summaries through these.
    UnreadTextMessagesSummaryCache &unreadTextMessagesSummaryCache() { return m_unreadTextMessagesSummaryCache; }

    void clear();
    QString toString() const;
    QByteArray toByteArray() const;
    // Appends the same bytes to the list, so that the snapshot is composed in one buffer.
    void appendTo(QByteArray *list) const;
    bool fromByteArray(QByteArrayView bytes);

private:
    // The members follow a written row in the order of the algorithms (unread before the sync maps). A member
    // may query (relations, room authors); if one throws, the later ones would miss a row that stays written,
    // so every member is emptied before the exception goes on.
    template <typename Change>
    void changeMembers(Change change);
    void insertIntoMembers(const TextMessage &textMessage);
    void updateMembers(const TextMessage &textMessage, const TextMessage &old);
    void removeFromMembers(const TextMessage &old);

    TextMessageDao *m_dao;
    TextMessageHash m_textMessageHash;
    EntityIdToLastModifiedCache<TextMessageSyncTraits> m_textMessageIdToLastModifiedCache;
    UnreadTextMessagesSummaryCache m_unreadTextMessagesSummaryCache;
    SummaryChecksumCache<TextMessageSyncTraits> m_textMessageSummaryChecksumCache;
    UserIdsByRoomIdCache m_userIdsByRoomIdCache;
    DiscussionChartCache m_discussionChartCache;
    IssueChartCache m_issueChartCache;
};

} // namespace storage_cache_impl
