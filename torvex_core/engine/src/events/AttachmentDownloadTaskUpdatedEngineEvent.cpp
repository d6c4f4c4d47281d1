/*
 * Stores the new and the previous state of a download task and prints them in that order.
 */
#include "events/AttachmentDownloadTaskUpdatedEngineEvent.h"

#include "events/EngineEventText.h"

// Both parameters have the same type, so the compiler accepts swapped arguments: the current state
// goes first.
AttachmentDownloadTaskUpdatedEngineEvent::AttachmentDownloadTaskUpdatedEngineEvent(
    const AttachmentDownloadTask &attachmentDownloadTask, const AttachmentDownloadTask &oldAttachmentDownloadTask)
    : m_attachmentDownloadTask(attachmentDownloadTask)
    , m_oldAttachmentDownloadTask(oldAttachmentDownloadTask)
{
}

QString AttachmentDownloadTaskUpdatedEngineEvent::toString() const
{
    EngineEventText text(type());
    text.addText(QStringLiteral("m_attachmentDownloadTask"), m_attachmentDownloadTask.toString());
    text.addText(QStringLiteral("m_oldAttachmentDownloadTask"), m_oldAttachmentDownloadTask.toString());
    return text.toString();
}
