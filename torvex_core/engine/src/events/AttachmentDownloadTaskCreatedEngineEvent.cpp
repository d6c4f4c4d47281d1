/*
 * Builds the event from copies of a download task and its attachment and renders both as text.
 */
#include "events/AttachmentDownloadTaskCreatedEngineEvent.h"

#include "events/EngineEventText.h"

AttachmentDownloadTaskCreatedEngineEvent::AttachmentDownloadTaskCreatedEngineEvent(
    const AttachmentDownloadTask &attachmentDownloadTask, const Attachment &attachment)
    : m_attachmentDownloadTask(attachmentDownloadTask)
    , m_attachment(attachment)
{
}

// Nests the text that each object gives of itself under the member's name, task first.
QString AttachmentDownloadTaskCreatedEngineEvent::toString() const
{
    EngineEventText text(type());
    text.addText(QStringLiteral("m_attachmentDownloadTask"), m_attachmentDownloadTask.toString());
    text.addText(QStringLiteral("m_attachment"), m_attachment.toString());
    return text.toString();
}
