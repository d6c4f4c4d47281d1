/*
 * Keeps the download tasks of attachments. Changes go to a short-lived AttachmentTaskEngineCore,
 * which runs them in a savepoint and emits the event through this engine; lookups go straight to
 * the data-access object. A timer started in the constructor regularly has the core walk all tasks
 * and delete those that isStale picks.
 */
#include "impl/AttachmentDownloadTaskEngineImpl.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "dao/AttachmentDownloadTaskDao.h"
#include "events/AttachmentDownloadTaskCreatedEngineEvent.h"
#include "events/AttachmentDownloadTaskDeletedEngineEvent.h"
#include "events/AttachmentDownloadTaskUpdatedEngineEvent.h"
#include "impl/AttachmentTaskEngineCore.h"

#include <QDebug>
#include <QFileInfo>
#include <QTimer>

namespace engine_impl {

namespace {

// 60 * 60 * 1000 ms, one hour.
constexpr int kStaleTaskCheckIntervalMillis = 3600000;

// Everything the core needs to know about download tasks, resolved at compile time; the core calls
// these functions by name, so their names and parameters must match those of the upload twin.
struct DownloadTaskTraits
{
    using Task = AttachmentDownloadTask;
    using Impl = AttachmentDownloadTaskEngineImpl;
    using CreatedEvent = AttachmentDownloadTaskCreatedEngineEvent;
    using UpdatedEvent = AttachmentDownloadTaskUpdatedEngineEvent;
    using DeletedEvent = AttachmentDownloadTaskDeletedEngineEvent;

    static constexpr const char *kAlreadyCreatedText = "AttachmentDownloadTask is already created for this attachment:";
    static constexpr const char *kNotFoundText = "AttachmentDownloadTask not found by attachmentId=";
    // Pointers to virtual functions of the base class: a call through them still reaches the
    // override in the engine object.
    static constexpr auto kFindOwn = &AttachmentDownloadTaskEngine::findAttachmentDownloadTaskByAttachmentId;
    static constexpr auto kSelectAllOwn = &AttachmentDownloadTaskEngine::selectAllAttachmentDownloadTasks;

    static AttachmentDownloadTaskDao *dao(StorageCache *storageCache)
    {
        return storageCache->attachmentDownloadTaskDao();
    }
    static Task find(AttachmentDownloadTaskDao *dao, qint64 attachmentId)
    {
        return dao->findAttachmentDownloadTaskByAttachmentId(attachmentId);
    }
    static void insert(AttachmentDownloadTaskDao *dao, const Task &task) { dao->insertAttachmentDownloadTask(task); }
    static void update(AttachmentDownloadTaskDao *dao, const Task &task) { dao->updateAttachmentDownloadTask(task); }
    static void remove(AttachmentDownloadTaskDao *dao, qint64 attachmentId)
    {
        dao->deleteAttachmentDownloadTaskByAttachmentId(attachmentId);
    }
};

using DownloadTaskCore = AttachmentTaskEngineCore<DownloadTaskTraits>;

} // namespace

AttachmentDownloadTaskEngineImpl::AttachmentDownloadTaskEngineImpl(StorageCache *storageCache, Engine *engine)
    : AttachmentDownloadTaskEngine(engine)
    , m_storageCache(storageCache)
    , m_engine(engine)
    , m_staleTaskTimer(new QTimer(this))
{
    m_staleTaskTimer->setInterval(kStaleTaskCheckIntervalMillis);
    connect(m_staleTaskTimer, &QTimer::timeout, this,
            &AttachmentDownloadTaskEngineImpl::deleteStaleAttachmentDownloadTasks);
    // The first check comes a full interval after construction, and only while the thread runs an
    // event loop.
    m_staleTaskTimer->start();
}

void AttachmentDownloadTaskEngineImpl::createAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    DownloadTaskCore(m_storageCache, this).createTask(task);
}

void AttachmentDownloadTaskEngineImpl::updateAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    DownloadTaskCore(m_storageCache, this).updateTask(task);
}

void AttachmentDownloadTaskEngineImpl::deleteAttachmentDownloadTask(qint64 attachmentId)
{
    DownloadTaskCore(m_storageCache, this).deleteTask(attachmentId);
}

// An empty list returns before a savepoint is opened, and an id without a task is passed over
// without a log entry, unlike in deleteAttachmentDownloadTask.
void AttachmentDownloadTaskEngineImpl::deleteAttachmentDownloadTasksByAttachmentIds(const QList<qint64> &attachmentIds)
{
    DownloadTaskCore(m_storageCache, this).deleteTasksByAttachmentIds(attachmentIds);
}

AttachmentDownloadTask AttachmentDownloadTaskEngineImpl::findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    return m_storageCache->attachmentDownloadTaskDao()->findAttachmentDownloadTaskByAttachmentId(attachmentId);
}

QList<AttachmentDownloadTask> AttachmentDownloadTaskEngineImpl::selectAllAttachmentDownloadTasks()
{
    return m_storageCache->attachmentDownloadTaskDao()->selectAllAttachmentDownloadTasks();
}

// All stale tasks of one walk go in a single savepoint, so an exception on one of them keeps all
// of them stored.
void AttachmentDownloadTaskEngineImpl::deleteStaleAttachmentDownloadTasks()
{
    DownloadTaskCore(m_storageCache, this).deleteTasksWhere(
        [this](const AttachmentDownloadTask &task) { return isStale(task); });
}

bool AttachmentDownloadTaskEngineImpl::isStale(const AttachmentDownloadTask &task)
{
    // A task in another state is kept, whatever its file looks like.
    if (task.state() != AttachmentDownloadTaskState::Completed)
        return false;
    const QFileInfo file(task.filePathName());
    // Also true for a path that names a directory. Testing this first saves the attachment lookup
    // when there is no file.
    if (!file.isFile())
        return true;
    const Attachment attachment = m_engine->attachmentEngine()->findAttachmentByAttachmentId(task.attachmentId());
    // A task without its attachment has no size to compare with, so it counts as stale and is
    // deleted.
    if (attachment.isNull()) {
        QMessageLogger().critical() << attachmentNotFoundErrorText(task.attachmentId());
        return true;
    }
    // Only sizes are compared, not contents: a 900-byte file for an attachment of 1000 bytes is
    // stale.
    return file.size() != attachment.fileSize();
}

} // namespace engine_impl
