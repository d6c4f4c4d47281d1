/*
 * Answers chart requests from results held per filter and asks the database for the rest; a
 * changed issue message discards them.
 */
#include "storage_cache/IssueChartCache.h"

#include "dao/RoomDao.h"
#include "dao/TextMessageDao.h"
#include "storage_cache/StorageCache.h"

namespace storage_cache_impl {

IssueChartCache::IssueChartCache(TextMessageDao *dao, StorageCache *storageCache, qint64 maxFilters)
    : m_dao(dao)
    , m_filters(maxFilters)
    , m_storageCache(storageCache)
{
}

IssueChart IssueChartCache::issueChart(const IssueFilter &issueFilter)
{
    // Room ids are filled in before the lookup so they are part of the key. With rooms 3 and 5, an
    // empty list is looked up as {3, 5}; once room 8 exists, the key differs and a new chart is
    // computed.
    const IssueFilter normalised(
        issueFilter.userIds(),
        issueFilter.roomIds().isEmpty() ? m_storageCache->roomDao()->selectAllRooms().roomIds().values()
                                        : issueFilter.roomIds(),
        issueFilter.issueAssigneesUserIds(), issueFilter.issueTypes(), issueFilter.issueStatuses(),
        issueFilter.textMessagePriorities(), issueFilter.includeIssuesWithoutAssignees());
    if (const IssueChart *held = m_filters.object(normalised))
        return *held;
    const IssueChart chart = m_dao->issueChart(normalised);
    m_filters.insert(normalised, chart);
    return chart;
}

void IssueChartCache::clearIfIssue(const TextMessage &textMessage)
{
    if (textMessage.textMessageType() == TextMessageType::Issue)
        clear();
}

} // namespace storage_cache_impl
