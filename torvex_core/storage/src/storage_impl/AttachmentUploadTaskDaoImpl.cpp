/*
 * Forwards the upload task operations to the shared AttachmentTaskTable, adding to each call the
 * location of the DAO method it came through.
 */
#include "storage_impl/AttachmentUploadTaskDaoImpl.h"

namespace storage_impl {

// The table is created while m_table is initialised, which uses daoImplNeeds at once; it must be
// usable by then.
AttachmentUploadTaskDaoImpl::AttachmentUploadTaskDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_table(daoImplNeeds)
{
}

void AttachmentUploadTaskDaoImpl::insertAttachmentUploadTask(const AttachmentUploadTask &task)
{
    // Captured in this method, so that a failure points here and not at code shared with the
    // download tasks.
    m_table.insert(task, SourceLocation::current());
}

void AttachmentUploadTaskDaoImpl::updateAttachmentUploadTask(const AttachmentUploadTask &task)
{
    m_table.update(task, SourceLocation::current());
}

void AttachmentUploadTaskDaoImpl::deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    m_table.remove(attachmentId, SourceLocation::current());
}

AttachmentUploadTask AttachmentUploadTaskDaoImpl::findAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    return m_table.find(attachmentId, SourceLocation::current());
}

QList<AttachmentUploadTask> AttachmentUploadTaskDaoImpl::selectAllAttachmentUploadTasks()
{
    return m_table.selectAll(SourceLocation::current());
}

} // namespace storage_impl
