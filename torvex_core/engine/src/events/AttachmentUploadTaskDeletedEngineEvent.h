/*
 * Hands receivers the deleted upload task as it was passed in, through one read-only accessor.
 */
#pragma once

#include "events/TypedEngineEvent.h"
#include "attachment_tasks/AttachmentUploadTask.h"

// An upload task was deleted.
class AttachmentUploadTaskDeletedEngineEvent
    : public TypedEngineEvent<EngineEventType::AttachmentUploadTaskDeletedEngineEvent>
{
public:
    explicit AttachmentUploadTaskDeletedEngineEvent(const AttachmentUploadTask &deletedAttachmentUploadTask);

    const AttachmentUploadTask &deletedAttachmentUploadTask() const { return m_deletedAttachmentUploadTask; }

    QString toString() const override;

private:
    // Held by value, so the event needs nothing from the caller after construction.
    AttachmentUploadTask m_deletedAttachmentUploadTask;
};
