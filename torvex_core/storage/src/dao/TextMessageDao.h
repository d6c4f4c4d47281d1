/*
 * Declares what the rest of the program may ask of stored text messages, as pure virtual calls
 * reached through Storage::textMessageDao. Writes join the transaction of the current event-loop
 * turn and count as stored only once Storage emits transactionCommitted. Results read before a
 * transactionRolledBack may hold undone data and have to be read again. A database failure arrives
 * as a StorageException.
 */
#pragma once

#include "discussion_charts/DiscussionChart.h"
#include "enums/TextMessageType.h"
#include "issues/IssueChart.h"
#include "issues/IssueFilter.h"
#include "prime/TimeRange.h"
#include "sets/FlatSet.h"
#include "sets/TextMessageSet.h"
#include "sync/EntityIdRange.h"
#include "sync/EntityIdToLastModifiedMap.h"
#include "text_message_summaries/UnreadTextMessagesSummary.h"
#include "text_messages/TextMessage.h"

#include <QByteArray>
#include <QtGlobal>

// The TEXT_MESSAGE table and the queries that client synchronisation asks of it.
class TextMessageDao
{
public:
    // Callers must not delete the object they get from Storage, which owns it.
    virtual ~TextMessageDao() {}

    virtual qint64 nextTextMessageId() = 0;
    virtual void insertTextMessage(const TextMessage &textMessage) = 0;
    virtual void updateTextMessage(const TextMessage &textMessage) = 0;
    virtual void deleteTextMessageByTextMessageId(qint64 textMessageId) = 0;
    // AttachmentDao::attachmentIdsByUserId finds attachments through the user's messages, so ask
    // it before this call removes them.
    virtual void deleteTextMessagesByUserId(qint64 userId) = 0;
    virtual void deleteTextMessagesByRoomId(qint64 roomId) = 0;
    // Both bounds of the range included.
    virtual void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId, const EntityIdRange &range) = 0;
    // The finds give the null TextMessage when absent.
    virtual TextMessage findTextMessageByTextMessageId(qint64 textMessageId) = 0;
    // Both ids are plain qint64, so swapped arguments still compile. The user comes first here,
    // but setReadTimestampsForUnreadTextMessagesInRoom takes the room first.
    virtual TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    virtual TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) = 0;
    virtual TextMessageSet selectTextMessagesByRoomIdsAndTextMessageType(const FlatSet<qint64> &roomIds,
                                                                         const TextMessageType &textMessageType) = 0;
    virtual IssueChart issueChart(const IssueFilter &issueFilter) = 0;
    // Gives ids alone; selectTextMessagesByTextMessageIds loads the messages for a chosen part of
    // them.
    virtual FlatSet<qint64> selectAllTextMessageIds() = 0;
    virtual FlatSet<qint64> selectTextMessageIdsByUserId(qint64 userId) = 0;
    virtual FlatSet<qint64> selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    virtual TextMessageSet selectTextMessagesByTextMessageIds(const FlatSet<qint64> &textMessageIds) = 0;
    // Setting read timestamps leaves the last-modified times alone, so comparing two of these maps
    // does not reveal that a message was read in between.
    virtual EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) = 0;
    virtual EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) = 0;
    // The hash of the room's page list, pages of the given number of messages.
    virtual QByteArray textMessagePageListHash(qint64 roomId, int textMessagesPerPage) = 0;
    // With a bound of 100 and a limit of 20, the result holds at most 20 messages, with ids from
    // 101 up.
    virtual TextMessageSet selectLatestTextMessagesInRoom(qint64 roomId, qint64 greaterThanTextMessageId,
                                                          int maxTextMessagesLimit) = 0;
    // Pages away from the boundary message, in the opposite direction to
    // selectNextTextMessagesInRoom. Three qint64 ids stand in a row: room, parent, boundary.
    virtual TextMessageSet selectPreviousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                            qint64 boundaryTextMessageId, int maxTextMessagesLimit) = 0;
    virtual TextMessageSet selectNextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                        qint64 boundaryTextMessageId, int maxTextMessagesLimit) = 0;
    virtual UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) = 0;
    // Leaves the last-modified times unchanged.
    virtual void setTextMessageReadTimestampsByTextMessageIds(const FlatSet<qint64> &textMessageIds, qint64 userId,
                                                              qint64 readTimestamp) = 0;
    // Returns the ids it marked.
    virtual FlatSet<qint64> setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                                         qint64 readTimestamp) = 0;
    // A set, so a user with three messages in the room appears once.
    virtual FlatSet<qint64> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId) = 0;
    virtual DiscussionChart discussionChartByRoomId(qint64 roomId) = 0;
    // Takes no room: the count covers the whole table.
    virtual qint64 textMessageCount() = 0;
    // The null range when no top-level message falls at or after the start or before the end.
    virtual EntityIdRange topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                                                const TimeRange &createdTimeRange) = 0;
};
