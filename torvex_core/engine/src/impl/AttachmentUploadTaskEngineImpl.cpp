/*
 * Keeps the upload tasks of attachments, at most one created per attachment. Creating, updating
 * and deleting go to a short-lived AttachmentTaskEngineCore, which does the checks, the savepoint
 * and the event; UploadTaskTraits tells it which data-access calls, events and texts to use.
 * Lookups bypass the core, but the core itself reads through them when it updates a task or walks
 * all tasks.
 */
#include "impl/AttachmentUploadTaskEngineImpl.h"

#include "Engine.h"
#include "dao/AttachmentUploadTaskDao.h"
#include "events/AttachmentUploadTaskCreatedEngineEvent.h"
#include "events/AttachmentUploadTaskDeletedEngineEvent.h"
#include "events/AttachmentUploadTaskUpdatedEngineEvent.h"
#include "impl/AttachmentTaskEngineCore.h"

namespace engine_impl {

namespace {

// Any operation added to the core's use of Traits has to be added here and in the download twin,
// or that twin no longer compiles.
struct UploadTaskTraits
{
    using Task = AttachmentUploadTask;
    using Impl = AttachmentUploadTaskEngineImpl;
    using CreatedEvent = AttachmentUploadTaskCreatedEngineEvent;
    using UpdatedEvent = AttachmentUploadTaskUpdatedEngineEvent;
    using DeletedEvent = AttachmentUploadTaskDeletedEngineEvent;

    static constexpr const char *kAlreadyCreatedText = "AttachmentUploadTask is already created for this attachment:";
    static constexpr const char *kNotFoundText = "AttachmentUploadTask not found by attachmentId=";
    // Called on the engine object, so virtual dispatch leads to the overrides at the end of this
    // file.
    static constexpr auto kFindOwn = &AttachmentUploadTaskEngine::findAttachmentUploadTaskByAttachmentId;
    static constexpr auto kSelectAllOwn = &AttachmentUploadTaskEngine::selectAllAttachmentUploadTasks;

    static AttachmentUploadTaskDao *dao(StorageCache *storageCache) { return storageCache->attachmentUploadTaskDao(); }
    static Task find(AttachmentUploadTaskDao *dao, qint64 attachmentId)
    {
        return dao->findAttachmentUploadTaskByAttachmentId(attachmentId);
    }
    static void insert(AttachmentUploadTaskDao *dao, const Task &task) { dao->insertAttachmentUploadTask(task); }
    static void update(AttachmentUploadTaskDao *dao, const Task &task) { dao->updateAttachmentUploadTask(task); }
    static void remove(AttachmentUploadTaskDao *dao, qint64 attachmentId)
    {
        dao->deleteAttachmentUploadTaskByAttachmentId(attachmentId);
    }
};

using UploadTaskCore = AttachmentTaskEngineCore<UploadTaskTraits>;

} // namespace

// The engine is only handed to the base class; unlike the download twin, nothing here needs other
// engines or a timer.
AttachmentUploadTaskEngineImpl::AttachmentUploadTaskEngineImpl(StorageCache *storageCache, Engine *engine)
    : AttachmentUploadTaskEngine(engine)
    , m_storageCache(storageCache)
{
}

// Refused with a log entry when the attachment isn't stored or already has an upload task.
void AttachmentUploadTaskEngineImpl::createAttachmentUploadTask(const AttachmentUploadTask &task)
{
    UploadTaskCore(m_storageCache, this).createTask(task);
}

void AttachmentUploadTaskEngineImpl::updateAttachmentUploadTask(const AttachmentUploadTask &task)
{
    UploadTaskCore(m_storageCache, this).updateTask(task);
}

void AttachmentUploadTaskEngineImpl::deleteAttachmentUploadTask(qint64 attachmentId)
{
    UploadTaskCore(m_storageCache, this).deleteTask(attachmentId);
}

// The order and repeats of the ids don't matter: 8, 3, 8 is reduced to 3, 8, and each stored task
// is then checked against that list once.
void AttachmentUploadTaskEngineImpl::deleteAttachmentUploadTasksByAttachmentIds(const QList<qint64> &attachmentIds)
{
    UploadTaskCore(m_storageCache, this).deleteTasksByAttachmentIds(attachmentIds);
}

AttachmentUploadTask AttachmentUploadTaskEngineImpl::findAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    return m_storageCache->attachmentUploadTaskDao()->findAttachmentUploadTaskByAttachmentId(attachmentId);
}

// Returns a list of its own, so the core can delete tasks while it loops over the result.
QList<AttachmentUploadTask> AttachmentUploadTaskEngineImpl::selectAllAttachmentUploadTasks()
{
    return m_storageCache->attachmentUploadTaskDao()->selectAllAttachmentUploadTasks();
}

} // namespace engine_impl
