/*
 * Forwards the upload task interface to the shared core, which holds the tasks by attachment id
 * once they are loaded.
 */
#include "storage_cache/AttachmentUploadTaskCache.h"

#include "prime/StringUtil.h"

namespace storage_cache_impl {

AttachmentUploadTaskCache::AttachmentUploadTaskCache(AttachmentUploadTaskDao *dao)
    : m_core(dao)
{
}

void AttachmentUploadTaskCache::insertAttachmentUploadTask(const AttachmentUploadTask &task)
{
    m_core.insert(task);
}

void AttachmentUploadTaskCache::updateAttachmentUploadTask(const AttachmentUploadTask &task)
{
    m_core.update(task);
}

void AttachmentUploadTaskCache::deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    m_core.remove(attachmentId);
}

AttachmentUploadTask AttachmentUploadTaskCache::findAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    return m_core.find(attachmentId);
}

QList<AttachmentUploadTask> AttachmentUploadTaskCache::selectAllAttachmentUploadTasks()
{
    return m_core.all();
}

void AttachmentUploadTaskCache::clear()
{
    // Nothing is lost, since writes reached the database before memory; the next lookup or change
    // loads the tasks again.
    m_core.clear();
}

QString AttachmentUploadTaskCache::toString() const
{
    // The count in brackets is 0 both before the first load and when there are no tasks, so it
    // does not tell the two apart.
    return m_core.toString(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("storage_cache_impl::AttachmentUploadTaskCache::toString")));
}

} // namespace storage_cache_impl
