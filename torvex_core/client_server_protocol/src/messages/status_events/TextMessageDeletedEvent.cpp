/*
 * Turns a message-deleted event into a one-item argument list, back again, and into debug text.
 * Both directions agree that the id is item 0.
 */
#include "messages/status_events/TextMessageDeletedEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Passes true where the other constructor passes false, which tells the empty event from one with
// an id.
TextMessageDeletedEvent::TextMessageDeletedEvent()
    : NetworkMessage(NetworkMessageType::TextMessageDeletedEvent, true)
{
}

TextMessageDeletedEvent::TextMessageDeletedEvent(qint64 textMessageId)
    : NetworkMessage(NetworkMessageType::TextMessageDeletedEvent, false)
    , m_textMessageId(textMessageId)
{
}

TextMessageDeletedEvent TextMessageDeletedEvent::fromArgs(const ArgList &args)
{
    qint64 textMessageId = 0;
    // A failed read leads to the empty event, never to an event with the placeholder id 0.
    if (!args.getInt64(0, &textMessageId)) {
        WRONG_ARGS_LOG.log(args);
        return TextMessageDeletedEvent();
    }
    return TextMessageDeletedEvent(textMessageId);
}

ArgList TextMessageDeletedEvent::toArgs() const
{
    ArgList args;
    args.addInt64(m_textMessageId);
    return args;
}

QString TextMessageDeletedEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_textMessageId"), m_textMessageId);
    return builder.toString();
}

} // namespace client_server_protocol
