/*
 * Gives the event its constructor, which copies the attachment into it.
 */
#include "events/AttachmentCreatedEngineEvent.h"

AttachmentCreatedEngineEvent::AttachmentCreatedEngineEvent(const Attachment &attachment)
    : m_attachment(attachment)
{
}
