/*
 * Carries nothing but the id of a deleted attachment, as item 0 of the argument list. A list
 * without a readable id is logged and gives the null event.
 */
#include "messages/entity_events/AttachmentDeletedEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

AttachmentDeletedEvent::AttachmentDeletedEvent()
    : NetworkMessage(NetworkMessageType::AttachmentDeletedEvent, true)
{
}

// The false marks a real event whatever the id is: an id of 0 that was read still gives a non-null
// event.
AttachmentDeletedEvent::AttachmentDeletedEvent(qint64 attachmentId)
    : NetworkMessage(NetworkMessageType::AttachmentDeletedEvent, false)
    , m_attachmentId(attachmentId)
{
}

AttachmentDeletedEvent AttachmentDeletedEvent::fromArgs(const ArgList &args)
{
    qint64 attachmentId = 0;
    if (!args.getInt64(0, &attachmentId)) {
        WRONG_ARGS_LOG.log(args);
        return AttachmentDeletedEvent();
    }
    return AttachmentDeletedEvent(attachmentId);
}

ArgList AttachmentDeletedEvent::toArgs() const
{
    // An event answers no request, so the list starts empty and the id lands at index 0.
    ArgList args;
    args.addInt64(m_attachmentId);
    return args;
}

QString AttachmentDeletedEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_attachmentId"), m_attachmentId);
    return builder.toString();
}

} // namespace client_server_protocol
