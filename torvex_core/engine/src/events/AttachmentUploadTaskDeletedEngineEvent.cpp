/*
 * Keeps a copy of the deleted upload task and prints it as the event's only field.
 */
#include "events/AttachmentUploadTaskDeletedEngineEvent.h"

#include "events/EngineEventText.h"

AttachmentUploadTaskDeletedEngineEvent::AttachmentUploadTaskDeletedEngineEvent(
    const AttachmentUploadTask &deletedAttachmentUploadTask)
    : m_deletedAttachmentUploadTask(deletedAttachmentUploadTask)
{
}

QString AttachmentUploadTaskDeletedEngineEvent::toString() const
{
    EngineEventText text(type());
    // The label is the member's name; renaming the member means changing this string by hand.
    text.addText(QStringLiteral("m_deletedAttachmentUploadTask"), m_deletedAttachmentUploadTask.toString());
    return text.toString();
}
