#pragma once

#include "sets/FlatSet.h"

#include <QByteArray>
#include <QMap>
#include <QtGlobal>

class TextMessage;

// The outline of one room: its top-level messages, the messages of each discussion and every message's creation
// time. The storage cache keeps one per room and changes it through the two modifiers.
class DiscussionChart
{
public:
    using ChildTextMessageIds = QMap<qint64, FlatSet<qint64>>;
    using TextMessageCreatedUtcMillis = QMap<qint64, qint64>;

    DiscussionChart() = default;
    DiscussionChart(qint64 roomId, const FlatSet<qint64> &topLevelTextMessageIds,
                    const ChildTextMessageIds &childTextMessageIds,
                    const TextMessageCreatedUtcMillis &textMessageCreatedUtcMillis);

    bool isNull() const { return m_isNull; }
    qint64 roomId() const { return m_roomId; }
    const FlatSet<qint64> &topLevelTextMessageIds() const { return m_topLevelTextMessageIds; }
    // The discussion filed under the top-level id; empty when there is no entry.
    FlatSet<qint64> childTextMessageIds(qint64 topLevelTextMessageId) const;
    bool hasChildTextMessageIds(qint64 topLevelTextMessageId) const;
    const ChildTextMessageIds &childTextMessageIdsMap() const { return m_childTextMessageIds; }
    const TextMessageCreatedUtcMillis &textMessageCreatedUtcMillis() const { return m_textMessageCreatedUtcMillis; }

    void onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(const TextMessage &textMessage);
    void onTextMessageDeleted_usedByDiscussionChartCacheOnly(const TextMessage &textMessage);

    static DiscussionChart fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;

    bool operator==(const DiscussionChart &other) const = default;

private:
    bool canModifyFor(const TextMessage &textMessage) const;

    bool m_isNull = true;
    qint64 m_roomId = 0;
    FlatSet<qint64> m_topLevelTextMessageIds;
    ChildTextMessageIds m_childTextMessageIds;
    TextMessageCreatedUtcMillis m_textMessageCreatedUtcMillis;
};
