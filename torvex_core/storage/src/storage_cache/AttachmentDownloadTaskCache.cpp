/*
 * Forwards the download task interface to the shared core, which loads the tasks on first use and
 * answers from memory afterwards.
 */
#include "storage_cache/AttachmentDownloadTaskCache.h"

#include "prime/StringUtil.h"

namespace storage_cache_impl {

AttachmentDownloadTaskCache::AttachmentDownloadTaskCache(AttachmentDownloadTaskDao *dao)
    : m_core(dao)
{
}

void AttachmentDownloadTaskCache::insertAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    // If this is the first call, the core writes the row and then loads the table, which may
    // already contain it. Storing the task again under its attachment id replaces that entry, so
    // attachment 7 still has one task.
    m_core.insert(task);
}

void AttachmentDownloadTaskCache::updateAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    m_core.update(task);
}

void AttachmentDownloadTaskCache::deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    m_core.remove(attachmentId);
}

AttachmentDownloadTask AttachmentDownloadTaskCache::findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    return m_core.find(attachmentId);
}

QList<AttachmentDownloadTask> AttachmentDownloadTaskCache::selectAllAttachmentDownloadTasks()
{
    return m_core.all();
}

void AttachmentDownloadTaskCache::clear()
{
    m_core.clear();
}

QString AttachmentDownloadTaskCache::toString() const
{
    return m_core.toString(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("storage_cache_impl::AttachmentDownloadTaskCache::toString")));
}

} // namespace storage_cache_impl
