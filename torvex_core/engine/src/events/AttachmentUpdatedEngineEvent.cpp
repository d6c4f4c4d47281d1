/*
 * Copies both attachment states into the event; its text stays the base class's form.
 */
#include "events/AttachmentUpdatedEngineEvent.h"

AttachmentUpdatedEngineEvent::AttachmentUpdatedEngineEvent(const Attachment &attachment,
                                                           const Attachment &oldAttachment)
    : m_attachment(attachment)
    , m_oldAttachment(oldAttachment)
{
}
