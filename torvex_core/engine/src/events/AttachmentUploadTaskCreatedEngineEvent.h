/*
 * Carries a new upload task together with its attachment, so that a receiver needs no second
 * source for either.
 */
#pragma once

#include "events/TypedEngineEvent.h"
#include "attachment_tasks/AttachmentUploadTask.h"
#include "attachments/Attachment.h"

// An upload task was created for an attachment.
class AttachmentUploadTaskCreatedEngineEvent
    : public TypedEngineEvent<EngineEventType::AttachmentUploadTaskCreatedEngineEvent>
{
public:
    // attachment: the attachment of the task.
    AttachmentUploadTaskCreatedEngineEvent(const AttachmentUploadTask &attachmentUploadTask,
                                           const Attachment &attachment);

    // Returns a reference into the event; it must not be used once the event is gone.
    const AttachmentUploadTask &attachmentUploadTask() const { return m_attachmentUploadTask; }
    const Attachment &attachment() const { return m_attachment; }

    QString toString() const override;

private:
    AttachmentUploadTask m_attachmentUploadTask;
    // A copy of its own, taken when the event is built.
    Attachment m_attachment;
};
