/*
 * Declares the message storage that callers use through TextMessageDao. Construction prepares the
 * table, and after that each override runs its own SQL. The object keeps no messages in memory;
 * its one field leads to the statements, the database and the id counter, so results always come
 * from the table. Inserting does not assign an id, so a new message needs one from
 * nextTextMessageId first.
 */
#pragma once

#include "dao/TextMessageDao.h"

namespace storage_impl {

// Declaring the two classes is enough here, as they appear only behind a reference and a pointer;
// their full definitions are needed in the source file alone.
class SqlStatement;

class DaoImplNeeds;

// The TEXT_MESSAGE table over SQLite, with the paging, sync, chart and unread queries of the messages.
// Its statement literals run pooled and the texts built per call on statements of their own, all through
// StatementRunner.
class TextMessageDaoImpl : public TextMessageDao
{
public:
    // Runs schema statements at once, so the database behind the pointer must be ready for use by
    // then.
    explicit TextMessageDaoImpl(DaoImplNeeds *daoImplNeeds);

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
    // Sets the time for the given ids without asking whether they were read before; the next
    // method picks out the unread ones and then calls this one.
    void setTextMessageReadTimestampsByTextMessageIds(const FlatSet<qint64> &textMessageIds, qint64 userId,
                                                      qint64 readTimestamp) override;
    FlatSet<qint64> setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                                 qint64 readTimestamp) override;
    FlatSet<qint64> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId) override;
    DiscussionChart discussionChartByRoomId(qint64 roomId) override;
    qint64 textMessageCount() override;
    EntityIdRange topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                                        const TimeRange &createdTimeRange) override;

private:
    // Static, so that it can be passed to StatementRunner as a plain row callback without an
    // object.
    static TextMessage fromRow(const SqlStatement &row);

    // Not owned: it is stored as given and never deleted here, and since the methods reach the
    // database through it, it must outlive this object.
    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
