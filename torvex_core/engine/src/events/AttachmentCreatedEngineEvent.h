/*
 * Carries a created attachment to the receivers of engine events.
 */
#pragma once

#include "events/TypedEngineEvent.h"
#include "attachments/Attachment.h"

// An attachment record was created.
class AttachmentCreatedEngineEvent : public TypedEngineEvent<EngineEventType::AttachmentCreatedEngineEvent>
{
public:
    explicit AttachmentCreatedEngineEvent(const Attachment &attachment);

    const Attachment &attachment() const { return m_attachment; }

private:
    // Held by value, so the event does not depend on the caller's object; the reference from
    // attachment() lasts only as long as the event.
    Attachment m_attachment;
};
