#pragma once

#include "events/TypedEngineEvent.h"
#include "attachments/Attachment.h"

// An attachment record was stored with new values.
class AttachmentUpdatedEngineEvent : public TypedEngineEvent<EngineEventType::AttachmentUpdatedEngineEvent>
{
public:
    // attachment: as stored now.
    // oldAttachment: as it was before.
    AttachmentUpdatedEngineEvent(const Attachment &attachment, const Attachment &oldAttachment);

    const Attachment &attachment() const { return m_attachment; }
    const Attachment &oldAttachment() const { return m_oldAttachment; }

private:
    Attachment m_attachment;
    Attachment m_oldAttachment;
};
