/*
 * Pairs two states of an upload task, so that a receiver can work out what changed between them.
 */
#pragma once

#include "events/TypedEngineEvent.h"
#include "attachment_tasks/AttachmentUploadTask.h"

// An upload task was stored again.
class AttachmentUploadTaskUpdatedEngineEvent
    : public TypedEngineEvent<EngineEventType::AttachmentUploadTaskUpdatedEngineEvent>
{
public:
    // attachmentUploadTask: as stored now.
    // oldAttachmentUploadTask: as it was before.
    AttachmentUploadTaskUpdatedEngineEvent(const AttachmentUploadTask &attachmentUploadTask,
                                           const AttachmentUploadTask &oldAttachmentUploadTask);

    const AttachmentUploadTask &attachmentUploadTask() const { return m_attachmentUploadTask; }
    // Compare with attachmentUploadTask() to find the difference; the event itself computes none.
    const AttachmentUploadTask &oldAttachmentUploadTask() const { return m_oldAttachmentUploadTask; }

    QString toString() const override;

private:
    // Both states are separate members held by value, so the caller may change or drop its
    // objects.
    AttachmentUploadTask m_attachmentUploadTask;
    AttachmentUploadTask m_oldAttachmentUploadTask;
};
