#pragma once

#include "events/TypedEngineEvent.h"

#include <QtGlobal>

// An attachment record was deleted; its file goes with it.
class AttachmentDeletedEngineEvent : public TypedEngineEvent<EngineEventType::AttachmentDeletedEngineEvent>
{
public:
    // textMessageId: the message the attachment belonged to.
    AttachmentDeletedEngineEvent(qint64 attachmentId, qint64 textMessageId);

    qint64 attachmentId() const { return m_attachmentId; }
    qint64 textMessageId() const { return m_textMessageId; }

private:
    qint64 m_attachmentId;
    qint64 m_textMessageId;
};
