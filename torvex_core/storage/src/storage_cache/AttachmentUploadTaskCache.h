/*
 * Ties the upload task interface to the shared task core, so that loading, lookup and write order
 * are defined once and only the operations differ.
 */
#pragma once

#include "dao/AttachmentUploadTaskDao.h"
#include "storage_cache/AttachmentTaskCacheCore.h"

#include <QString>

namespace storage_cache_impl {

// Every attachment upload task in memory after one load; writes go to the database first.
class AttachmentUploadTaskCache : public AttachmentUploadTaskDao
{
public:
    explicit AttachmentUploadTaskCache(AttachmentUploadTaskDao *dao);

    void insertAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void updateAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() override;

    void clear();
    QString toString() const;

private:
    // Names the operations the core runs for each step. selectAll must return the full set of
    // tasks, because the core takes an id missing from that one load as having no task.
    struct Traits
    {
        using Dao = AttachmentUploadTaskDao;
        using Task = AttachmentUploadTask;
        static constexpr auto insert = &Dao::insertAttachmentUploadTask;
        static constexpr auto update = &Dao::updateAttachmentUploadTask;
        static constexpr auto remove = &Dao::deleteAttachmentUploadTaskByAttachmentId;
        static constexpr auto selectAll = &Dao::selectAllAttachmentUploadTasks;
    };

    // Holds both the data-access pointer and the loaded tasks; this class adds no state of its
    // own.
    AttachmentTaskCacheCore<Traits> m_core;
};

} // namespace storage_cache_impl
