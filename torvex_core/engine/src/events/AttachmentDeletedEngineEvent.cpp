/*
 * Stores the two ids, attachment first; both are qint64, so a swap compiles.
 */
#include "events/AttachmentDeletedEngineEvent.h"

AttachmentDeletedEngineEvent::AttachmentDeletedEngineEvent(qint64 attachmentId, qint64 textMessageId)
    : m_attachmentId(attachmentId)
    , m_textMessageId(textMessageId)
{
}
