/*
 * Pairs two states of a download task, so that a receiver can compare them and see what changed.
 */
#pragma once

#include "events/TypedEngineEvent.h"
#include "attachment_tasks/AttachmentDownloadTask.h"

// A download task was stored again.
class AttachmentDownloadTaskUpdatedEngineEvent
    : public TypedEngineEvent<EngineEventType::AttachmentDownloadTaskUpdatedEngineEvent>
{
public:
    // attachmentDownloadTask: as stored now.
    // oldAttachmentDownloadTask: as it was before.
    AttachmentDownloadTaskUpdatedEngineEvent(const AttachmentDownloadTask &attachmentDownloadTask,
                                             const AttachmentDownloadTask &oldAttachmentDownloadTask);

    const AttachmentDownloadTask &attachmentDownloadTask() const { return m_attachmentDownloadTask; }
    // Nothing here checks that both states belong to the same task; the emitter must pass a
    // matching pair.
    const AttachmentDownloadTask &oldAttachmentDownloadTask() const { return m_oldAttachmentDownloadTask; }

    QString toString() const override;

private:
    AttachmentDownloadTask m_attachmentDownloadTask;
    // Members are initialised in declaration order; keep it in step with the constructor's
    // initialiser list.
    AttachmentDownloadTask m_oldAttachmentDownloadTask;
};
