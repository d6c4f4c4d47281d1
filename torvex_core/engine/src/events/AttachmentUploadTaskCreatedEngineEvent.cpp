/*
 * Builds the event from copies of an upload task and its attachment and renders both as text.
 */
#include "events/AttachmentUploadTaskCreatedEngineEvent.h"

#include "events/EngineEventText.h"

AttachmentUploadTaskCreatedEngineEvent::AttachmentUploadTaskCreatedEngineEvent(
    const AttachmentUploadTask &attachmentUploadTask, const Attachment &attachment)
    : m_attachmentUploadTask(attachmentUploadTask)
    , m_attachment(attachment)
{
}

// Overrides the base's bare form so that the task and the attachment appear, in that order.
QString AttachmentUploadTaskCreatedEngineEvent::toString() const
{
    EngineEventText text(type());
    text.addText(QStringLiteral("m_attachmentUploadTask"), m_attachmentUploadTask.toString());
    text.addText(QStringLiteral("m_attachment"), m_attachment.toString());
    return text.toString();
}
