/*
 * Keeps a copy of the deleted download task and prints it as the event's only field.
 */
#include "events/AttachmentDownloadTaskDeletedEngineEvent.h"

#include "events/EngineEventText.h"

AttachmentDownloadTaskDeletedEngineEvent::AttachmentDownloadTaskDeletedEngineEvent(
    const AttachmentDownloadTask &deletedAttachmentDownloadTask)
    : m_deletedAttachmentDownloadTask(deletedAttachmentDownloadTask)
{
}

QString AttachmentDownloadTaskDeletedEngineEvent::toString() const
{
    // type() is fixed by the TypedEngineEvent base, so the text is headed by this class's name.
    EngineEventText text(type());
    text.addText(QStringLiteral("m_deletedAttachmentDownloadTask"), m_deletedAttachmentDownloadTask.toString());
    return text.toString();
}
