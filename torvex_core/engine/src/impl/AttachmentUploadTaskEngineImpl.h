/*
 * Declares the upload counterpart of the download task engine, without its timer: changes run
 * through AttachmentTaskEngineCore and their events leave through engineEvent.
 */
#pragma once

#include "AttachmentUploadTaskEngine.h"
#include "events/EngineEvent.h"

class Engine;
class StorageCache;

namespace engine_impl {

class AttachmentUploadTaskEngineImpl : public AttachmentUploadTaskEngine
{
    Q_OBJECT

public:
    AttachmentUploadTaskEngineImpl(StorageCache *storageCache, Engine *engine);

    void createAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void updateAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void deleteAttachmentUploadTask(qint64 attachmentId) override;
    void deleteAttachmentUploadTasksByAttachmentIds(const QList<qint64> &attachmentIds) override;
    AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() override;

signals:
    // Emitted by AttachmentTaskEngineCore from outside this class, with the engine as sender.
    void engineEvent(const EngineEvent &event);

private:
    // Not owned here: EngineImpl makes the cache its own child.
    StorageCache *m_storageCache;
};

} // namespace engine_impl
