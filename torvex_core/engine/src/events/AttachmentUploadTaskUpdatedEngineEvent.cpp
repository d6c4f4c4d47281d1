/*
 * Stores the new and the previous state of an upload task and prints them in that order.
 */
#include "events/AttachmentUploadTaskUpdatedEngineEvent.h"

#include "events/EngineEventText.h"

// The two parameters share one type, so a swapped call compiles and silently reverses old and new.
AttachmentUploadTaskUpdatedEngineEvent::AttachmentUploadTaskUpdatedEngineEvent(
    const AttachmentUploadTask &attachmentUploadTask, const AttachmentUploadTask &oldAttachmentUploadTask)
    : m_attachmentUploadTask(attachmentUploadTask)
    , m_oldAttachmentUploadTask(oldAttachmentUploadTask)
{
}

QString AttachmentUploadTaskUpdatedEngineEvent::toString() const
{
    EngineEventText text(type());
    text.addText(QStringLiteral("m_attachmentUploadTask"), m_attachmentUploadTask.toString());
    text.addText(QStringLiteral("m_oldAttachmentUploadTask"), m_oldAttachmentUploadTask.toString());
    return text.toString();
}
