/*
 * Carries a new download task together with its attachment, so that a receiver gets both from one
 * event.
 */
#pragma once

#include "events/TypedEngineEvent.h"
#include "attachment_tasks/AttachmentDownloadTask.h"
#include "attachments/Attachment.h"

// A download task was created for an attachment.
class AttachmentDownloadTaskCreatedEngineEvent
    : public TypedEngineEvent<EngineEventType::AttachmentDownloadTaskCreatedEngineEvent>
{
public:
    // attachment: the attachment of the task.
    AttachmentDownloadTaskCreatedEngineEvent(const AttachmentDownloadTask &attachmentDownloadTask,
                                             const Attachment &attachment);

    // Refers to the event's own member, so the reference ends with the event.
    const AttachmentDownloadTask &attachmentDownloadTask() const { return m_attachmentDownloadTask; }
    const Attachment &attachment() const { return m_attachment; }

    QString toString() const override;

private:
    // Held by value: the event does not depend on how long the constructor's arguments live.
    AttachmentDownloadTask m_attachmentDownloadTask;
    Attachment m_attachment;
};
