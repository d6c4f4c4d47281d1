/*
 * Gives the shared task core a typed face for download tasks: the public methods keep the
 * interface's names, while a private traits struct tells the core which interface operations to
 * run.
 */
#pragma once

#include "dao/AttachmentDownloadTaskDao.h"
#include "storage_cache/AttachmentTaskCacheCore.h"

#include <QString>

namespace storage_cache_impl {

// Every attachment download task in memory after one load; writes go to the database first.
class AttachmentDownloadTaskCache : public AttachmentDownloadTaskDao
{
public:
    explicit AttachmentDownloadTaskCache(AttachmentDownloadTaskDao *dao);

    void insertAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() override;

    void clear();
    QString toString() const;

private:
    // Binds the core's generic steps to this interface. The core calls through these member
    // pointers on its own data-access pointer, and as the operations are virtual, the call reaches
    // the wrapped object's implementation. Deducing the type with auto needs operation names that
    // are not overloaded.
    struct Traits
    {
        using Dao = AttachmentDownloadTaskDao;
        using Task = AttachmentDownloadTask;
        static constexpr auto insert = &Dao::insertAttachmentDownloadTask;
        static constexpr auto update = &Dao::updateAttachmentDownloadTask;
        static constexpr auto remove = &Dao::deleteAttachmentDownloadTaskByAttachmentId;
        static constexpr auto selectAll = &Dao::selectAllAttachmentDownloadTasks;
    };

    AttachmentTaskCacheCore<Traits> m_core;
};

} // namespace storage_cache_impl
