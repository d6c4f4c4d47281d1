/*
 * Keeps the outline of a room in step with its messages. Both modifiers first ask canModifyFor,
 * then change the top-level set, the discussions and the creation times together, so the three
 * must be kept consistent in any new path. The byte form is left to DiscussionChartSerializer.
 */
#include "discussion_charts/DiscussionChart.h"

#include "discussion_charts/DiscussionChartSerializer.h"
#include "text_messages/TextMessage.h"

#include <QDebug>

DiscussionChart::DiscussionChart(qint64 roomId, const FlatSet<qint64> &topLevelTextMessageIds,
                                 const ChildTextMessageIds &childTextMessageIds,
                                 const TextMessageCreatedUtcMillis &textMessageCreatedUtcMillis)
    : m_isNull(false)
    , m_roomId(roomId)
    , m_topLevelTextMessageIds(topLevelTextMessageIds)
    , m_childTextMessageIds(childTextMessageIds)
    , m_textMessageCreatedUtcMillis(textMessageCreatedUtcMillis)
{
}

// Returns the set by value, and the lookup adds no entry for an unknown id.
FlatSet<qint64> DiscussionChart::childTextMessageIds(qint64 topLevelTextMessageId) const
{
    return m_childTextMessageIds.value(topLevelTextMessageId);
}

bool DiscussionChart::hasChildTextMessageIds(qint64 topLevelTextMessageId) const
{
    return m_childTextMessageIds.contains(topLevelTextMessageId);
}

// The null check comes first because a null chart has room id 0 and would otherwise accept a
// message whose room id is 0. Each refusal logs one Critical entry and leaves the chart unchanged.
bool DiscussionChart::canModifyFor(const TextMessage &textMessage) const
{
    if (m_isNull) {
        qCritical() << "The modifier method cannot be called on a null DiscussionChart.";
        return false;
    }
    if (textMessage.roomId() != m_roomId) {
        qCritical() << "Wrong roomId";
        return false;
    }
    return true;
}

void DiscussionChart::onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(const TextMessage &textMessage)
{
    if (!canModifyFor(textMessage)) {
        return;
    }
    // An earlier version of the message stays where it was filed: the cache only ever adds on update.
    if (textMessage.isInDiscussion()) {
        // A reply also files its parent as top-level, even if the parent itself has not been seen.
        // Reply 12 to message 10 adds 10 to the top-level set and 12 to the discussion of 10, but
        // records a creation time for 12 only.
        m_topLevelTextMessageIds.insert(textMessage.parentTextMessageId());
        m_childTextMessageIds[textMessage.parentTextMessageId()].insert(textMessage.textMessageId());
    } else {
        m_topLevelTextMessageIds.insert(textMessage.textMessageId());
    }
    m_textMessageCreatedUtcMillis.insert(textMessage.textMessageId(), textMessage.createdUtcMillis());
}

void DiscussionChart::onTextMessageDeleted_usedByDiscussionChartCacheOnly(const TextMessage &textMessage)
{
    if (!canModifyFor(textMessage)) {
        return;
    }
    // Runs for replies as well. The discussion under a removed top-level message keeps its entry
    // until its own replies are deleted.
    m_topLevelTextMessageIds.remove(textMessage.textMessageId());
    if (textMessage.isInDiscussion()) {
        const auto entry = m_childTextMessageIds.find(textMessage.parentTextMessageId());
        if (entry != m_childTextMessageIds.end()) {
            entry->remove(textMessage.textMessageId());
            // An emptied discussion must lose its entry, or hasChildTextMessageIds would still
            // answer true and the chart would compare unequal to one that never had the
            // discussion.
            if (entry->isEmpty()) {
                m_childTextMessageIds.erase(entry);
            }
        }
    }
    m_textMessageCreatedUtcMillis.remove(textMessage.textMessageId());
}

DiscussionChart DiscussionChart::fromByteArray(const QByteArray &bytes)
{
    return DiscussionChartSerializer::fromByteArray(bytes);
}

QByteArray DiscussionChart::toByteArray() const
{
    return DiscussionChartSerializer::toByteArray(*this);
}
