/*
 * Gives the download task operations their DAO names and forwards them to the shared
 * AttachmentTaskTable, which holds the actual statement handling.
 */
#include "storage_impl/AttachmentDownloadTaskDaoImpl.h"

namespace storage_impl {

// Building m_table already creates the database table, so nothing is left for the body.
AttachmentDownloadTaskDaoImpl::AttachmentDownloadTaskDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_table(daoImplNeeds)
{
}

void AttachmentDownloadTaskDaoImpl::insertAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    // The location is taken here and not inside the template, so that a failure names this DAO
    // method.
    m_table.insert(task, SourceLocation::current());
}

void AttachmentDownloadTaskDaoImpl::updateAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    m_table.update(task, SourceLocation::current());
}

void AttachmentDownloadTaskDaoImpl::deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    m_table.remove(attachmentId, SourceLocation::current());
}

AttachmentDownloadTask AttachmentDownloadTaskDaoImpl::findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    return m_table.find(attachmentId, SourceLocation::current());
}

QList<AttachmentDownloadTask> AttachmentDownloadTaskDaoImpl::selectAllAttachmentDownloadTasks()
{
    return m_table.selectAll(SourceLocation::current());
}

} // namespace storage_impl
