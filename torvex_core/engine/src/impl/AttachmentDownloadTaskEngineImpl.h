#pragma once

#include "AttachmentDownloadTaskEngine.h"
#include "events/EngineEvent.h"

class Engine;
class QTimer;
class StorageCache;

namespace engine_impl {

// Also removes, once an hour, the completed tasks whose file no longer matches its attachment. The check only
// reads file information: nothing here opens, writes or deletes a file.
class AttachmentDownloadTaskEngineImpl : public AttachmentDownloadTaskEngine
{
    Q_OBJECT

public:
    AttachmentDownloadTaskEngineImpl(StorageCache *storageCache, Engine *engine);

    void createAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void deleteAttachmentDownloadTask(qint64 attachmentId) override;
    void deleteAttachmentDownloadTasksByAttachmentIds(const QList<qint64> &attachmentIds) override;
    AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() override;
    void deleteStaleAttachmentDownloadTasks() override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    bool isStale(const AttachmentDownloadTask &task);

    StorageCache *m_storageCache;
    Engine *m_engine;
    QTimer *m_staleTaskTimer;
};

} // namespace engine_impl
