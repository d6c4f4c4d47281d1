#pragma once

#include "dao/TextMessageDao.h"

#include <gmock/gmock.h>

class MockTextMessageDao : public TextMessageDao
{
public:
    MOCK_METHOD(qint64, nextTextMessageId, (), (override));
    MOCK_METHOD(void, insertTextMessage, (const TextMessage &textMessage), (override));
    MOCK_METHOD(void, updateTextMessage, (const TextMessage &textMessage), (override));
    MOCK_METHOD(void, deleteTextMessageByTextMessageId, (qint64 textMessageId), (override));
    MOCK_METHOD(void, deleteTextMessagesByUserId, (qint64 userId), (override));
    MOCK_METHOD(void, deleteTextMessagesByRoomId, (qint64 roomId), (override));
    /* The room id comes first and the range second; an expectation can match either one
       separately, for example with a wildcard for the range. */
    MOCK_METHOD(void, deleteTextMessagesByRoomIdAndTextMessageIdRange, (qint64 roomId, const EntityIdRange &range),
                (override));
    MOCK_METHOD(TextMessage, findTextMessageByTextMessageId, (qint64 textMessageId), (override));
    MOCK_METHOD(TextMessage, lastTextMessageByUserIdAndRoomId, (qint64 userId, qint64 roomId), (override));
    MOCK_METHOD(TextMessage, lastTopLevelTextMessageInRoom, (qint64 roomId), (override));
    MOCK_METHOD(TextMessageSet, selectTextMessagesByRoomIdsAndTextMessageType,
                (const FlatSet<qint64> &roomIds, const TextMessageType &textMessageType), (override));
    MOCK_METHOD(IssueChart, issueChart, (const IssueFilter &issueFilter), (override));
    MOCK_METHOD(FlatSet<qint64>, selectAllTextMessageIds, (), (override));
    MOCK_METHOD(FlatSet<qint64>, selectTextMessageIdsByUserId, (qint64 userId), (override));
    MOCK_METHOD(FlatSet<qint64>, selectTextMessageIdsByUserIdAndRoomId, (qint64 userId, qint64 roomId), (override));
    MOCK_METHOD(TextMessageSet, selectTextMessagesByTextMessageIds, (const FlatSet<qint64> &textMessageIds),
                (override));
    /* This name is overloaded, so an expectation must give its argument list: one argument selects
       the whole-room form, two select the form limited to a range. */
    MOCK_METHOD(EntityIdToLastModifiedMap, textMessageIdToLastModifiedMap, (qint64 roomId), (override));
    MOCK_METHOD(EntityIdToLastModifiedMap, textMessageIdToLastModifiedMap, (qint64 roomId, const EntityIdRange &range),
                (override));
    MOCK_METHOD(QByteArray, textMessagePageListHash, (qint64 roomId, int textMessagesPerPage), (override));
    MOCK_METHOD(TextMessageSet, selectLatestTextMessagesInRoom,
                (qint64 roomId, qint64 greaterThanTextMessageId, int maxTextMessagesLimit), (override));
    /* Three neighbouring parameters are all qint64, so swapped ids in an expectation still
       compile. The order is room, parent, boundary, and then the limit. */
    MOCK_METHOD(TextMessageSet, selectPreviousTextMessagesInRoom,
                (qint64 roomId, qint64 parentTextMessageId, qint64 boundaryTextMessageId, int maxTextMessagesLimit),
                (override));
    /* Takes the same parameter list as the previous-messages query, so only the method name tells
       the two directions apart in an expectation. */
    MOCK_METHOD(TextMessageSet, selectNextTextMessagesInRoom,
                (qint64 roomId, qint64 parentTextMessageId, qint64 boundaryTextMessageId, int maxTextMessagesLimit),
                (override));
    MOCK_METHOD(UnreadTextMessagesSummary, unreadTextMessagesSummaryByUserId, (qint64 userId), (override));
    MOCK_METHOD(void, setTextMessageReadTimestampsByTextMessageIds,
                (const FlatSet<qint64> &textMessageIds, qint64 userId, qint64 readTimestamp), (override));
    /* Unlike the marking method that takes message ids, this one returns a set of ids, which is
       empty unless a test configures it. */
    MOCK_METHOD(FlatSet<qint64>, setReadTimestampsForUnreadTextMessagesInRoom,
                (qint64 roomId, qint64 userId, qint64 readTimestamp), (override));
    MOCK_METHOD(FlatSet<qint64>, selectUserIdsWhoCreatedTextMessagesInRoom, (qint64 roomId), (override));
    MOCK_METHOD(DiscussionChart, discussionChartByRoomId, (qint64 roomId), (override));
    MOCK_METHOD(qint64, textMessageCount, (), (override));
    MOCK_METHOD(EntityIdRange, topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange,
                (qint64 roomId, const TimeRange &createdTimeRange), (override));
};
