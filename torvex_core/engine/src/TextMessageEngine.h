/*
 * Declares the interface for storing, deleting and querying text messages and for setting their
 * read marks. Messages, sets, charts and summaries are returned by value, so callers hold no
 * pointers into the engine. Changing calls other than createNewTextMessage return nothing, so a
 * caller cannot tell from the call itself whether anything was stored. Many parameters are plain
 * qint64 ids whose order differs between methods, and the compiler does not catch a swap.
 */
#pragma once

#include "discussion_charts/DiscussionChart.h"
#include "enums/TextMarkupType.h"
#include "enums/TextMessageType.h"
#include "issues/IssueChart.h"
#include "issues/IssueFilter.h"
#include "sets/FlatSet.h"
#include "sets/TextMessageSet.h"
#include "sync/EntityIdRange.h"
#include "sync/EntityIdToLastModifiedMap.h"
#include "text_message_summaries/UnreadTextMessagesSummary.h"
#include "text_messages/TextMessage.h"
#include "text_messages/TextMessageProperties.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QtGlobal>

// Text messages: changes, the deletion cascades, the queries and the read marks.
class TextMessageEngine : public QObject
{
    Q_OBJECT

public:
    explicit TextMessageEngine(QObject *parent);

    // Every call uses up one id.
    virtual qint64 nextTextMessageId() = 0;
    // Takes a complete message, its id included; createNewTextMessage below takes the parts and
    // draws the id itself.
    virtual void createTextMessage(const TextMessage &textMessage) = 0;
    // The id drawn for the message.
    virtual qint64 createNewTextMessage(qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                                        const TextMessageType &textMessageType, const TextMarkupType &textMarkupType,
                                        const QString &text, const TextMessageProperties &properties) = 0;
    virtual void updateTextMessage(const TextMessage &textMessage) = 0;
    // Takes new and already stored messages in one list and does not report which was which.
    virtual void createOrUpdateTextMessages(const QList<TextMessage> &textMessages) = 0;
    virtual void deleteTextMessage(qint64 textMessageId) = 0;
    virtual void deleteTextMessagesByUserId(qint64 userId) = 0;
    virtual void deleteTextMessagesByRoomId(qint64 roomId) = 0;
    // The range limits the deletion within one room; the overload-like method above takes the room
    // alone.
    virtual void deleteTextMessagesByRoomIdAndIdRange(qint64 roomId, const EntityIdRange &range) = 0;
    // The result is an object and not a pointer, as with the other single-message queries, so a
    // missing message cannot show as nullptr.
    virtual TextMessage findTextMessageByTextMessageId(qint64 textMessageId) = 0;
    virtual TextMessage findPreviousTextMessageInRoom(qint64 textMessageId) = 0;
    virtual TextMessage selectLatestTextMessageInRoom(qint64 roomId) = 0;
    // The user comes before the room here, the reverse of
    // setReadTimestampsForUnreadTextMessagesInRoom.
    virtual TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    virtual TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) = 0;
    virtual TextMessage lastTopLevelTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    virtual TextMessage lastTextMessageByUserIdInDiscussion(qint64 userId, qint64 textMessageId) = 0;
    // The user is part of the query, so a result must not be reused for another user.
    virtual TextMessageSet selectTextMessagesByTextMessageIdsForUser(const FlatSet<qint64> &textMessageIds,
                                                                     qint64 userId) = 0;
    virtual TextMessageSet selectTextMessagesByRoomIdsAndTextMessageType(const FlatSet<qint64> &roomIds,
                                                                         const TextMessageType &textMessageType) = 0;
    virtual IssueChart issueChart(const IssueFilter &issueFilter) = 0;
    virtual QList<qint64> meetingTextMessageIdsByUserId(qint64 userId) = 0;
    // The two overloads differ only in the range; leaving it out asks about the room as a whole.
    virtual EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) = 0;
    virtual EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) = 0;
    virtual DiscussionChart discussionChartByRoomId(qint64 roomId) = 0;
    virtual FlatSet<qint64> discussionTextMessageIds(qint64 textMessageId) = 0;
    virtual FlatSet<qint64> selectUserIdsWhoCreatedTextMessagesInDiscussion(qint64 textMessageId) = 0;
    // The page size is an input beside the room, so compare two hashes only if both were made with
    // the same textMessagesPerPage.
    virtual QByteArray textMessagePageListHash(qint64 roomId, int textMessagesPerPage) = 0;
    // Takes no parent id, unlike the two paging queries below.
    virtual TextMessageSet selectLatestTextMessagesInRoom(qint64 roomId, qint64 greaterThanTextMessageId,
                                                          int maxTextMessagesLimit) = 0;
    // Room, parent and boundary are three qint64 values in a row; this order is shared with
    // selectNextTextMessagesInRoom, so the two calls can be written alike.
    virtual TextMessageSet selectPreviousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                            qint64 boundaryTextMessageId, int maxTextMessagesLimit) = 0;
    virtual TextMessageSet selectNextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                        qint64 boundaryTextMessageId, int maxTextMessagesLimit) = 0;
    // Takes the reader first and a time for each map key. QMap keeps one value per key, so a
    // message cannot appear with two times.
    virtual void setTextMessageReadTimestamp(qint64 readerUserId, const QMap<qint64, qint64> &readTimestamps) = 0;
    virtual UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) = 0;
    // Here the user comes last and no time is passed, in contrast to setTextMessageReadTimestamp.
    virtual void setTextMessageReadTimestampsByTextMessageIds(const FlatSet<qint64> &textMessageIds, qint64 userId) = 0;
    // The room comes first and the user second.
    virtual void setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId) = 0;
    virtual FlatSet<qint64> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId) = 0;
    virtual qint64 textMessageCount() = 0;
};
