/*
 * Hands receivers the deleted task as it was passed in, through one read-only accessor.
 */
#pragma once

#include "events/TypedEngineEvent.h"
#include "attachment_tasks/AttachmentDownloadTask.h"

// A download task was deleted.
class AttachmentDownloadTaskDeletedEngineEvent
    : public TypedEngineEvent<EngineEventType::AttachmentDownloadTaskDeletedEngineEvent>
{
public:
    explicit AttachmentDownloadTaskDeletedEngineEvent(const AttachmentDownloadTask &deletedAttachmentDownloadTask);

    const AttachmentDownloadTask &deletedAttachmentDownloadTask() const { return m_deletedAttachmentDownloadTask; }

    QString toString() const override;

private:
    // Held by value, so it stays readable whatever happens to the caller's object.
    AttachmentDownloadTask m_deletedAttachmentDownloadTask;
};
