#pragma once

#include "issues/IssueChart.h"
#include "issues/IssueFilter.h"
#include "storage_cache/LruCache.h"
#include "text_messages/TextMessage.h"

#include <QtGlobal>

class StorageCache;
class TextMessageDao;

namespace storage_cache_impl {

// Per issue filter, the chart the database computed for it, thrown away whenever an issue message changes. A
// filter without rooms stands for every room that exists when it is asked. Filters are held least recently
// used, with at most the given number of them.
class IssueChartCache
{
public:
    static constexpr qint64 kDefaultMaxFilters = 256;

    IssueChartCache(TextMessageDao *dao, StorageCache *storageCache, qint64 maxFilters = kDefaultMaxFilters);

    IssueChart issueChart(const IssueFilter &issueFilter);

    void insert(const TextMessage &textMessage) { clearIfIssue(textMessage); }
    void update(const TextMessage &textMessage, const TextMessage &old)
    {
        clearIfIssue(old);
        clearIfIssue(textMessage);
    }
    void remove(const TextMessage &old) { clearIfIssue(old); }
    void clear() { m_filters.clear(); }
    qint64 size() const { return m_filters.size(); }

private:
    void clearIfIssue(const TextMessage &textMessage);

    TextMessageDao *m_dao;
    LruCache<IssueFilter, IssueChart> m_filters;
    StorageCache *m_storageCache;
};

} // namespace storage_cache_impl
