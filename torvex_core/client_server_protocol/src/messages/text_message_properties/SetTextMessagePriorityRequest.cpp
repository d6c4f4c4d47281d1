/*
 * Converts a priority change to and from an argument list holding the request id, the message id
 * and the priority as a small number. fromArgs walks the list with an ArgReader in the order
 * toArgs fills it. Unreadable input is logged and yields a default-built request, while a readable
 * but unknown number still yields a request with its ids intact.
 */
#include "messages/text_message_properties/SetTextMessagePriorityRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetTextMessagePriorityRequest::SetTextMessagePriorityRequest()
    : Request(NetworkMessageType::SetTextMessagePriorityRequest)
{
}

SetTextMessagePriorityRequest::SetTextMessagePriorityRequest(qint32 requestId, qint64 textMessageId,
                                                             TextMessagePriority textMessagePriority)
    : Request(NetworkMessageType::SetTextMessagePriorityRequest, requestId)
    , m_textMessageId(textMessageId)
    , m_textMessagePriority(textMessagePriority)
{
}

SetTextMessagePriorityRequest SetTextMessagePriorityRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 textMessageId = it.readInt64();
    const qint8 value = it.readInt8();
    // The reader gathers failures from the calls above, so a new field must be read before this
    // line to be covered by it.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SetTextMessagePriorityRequest();
    }
    return SetTextMessagePriorityRequest(requestId, textMessageId, TextMessagePriority::fromInt(value));
}

ArgList SetTextMessagePriorityRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_textMessageId);
    // Sends the number and not the name, so renumbering the priorities would change their meaning
    // for a peer that uses the old numbers.
    args.addInt8(qint8(m_textMessagePriority.toInt()));
    return args;
}

QString SetTextMessagePriorityRequest::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.addInt64(QStringLiteral("m_textMessageId"), m_textMessageId);
    builder.add(QStringLiteral("m_textMessagePriority.name()"), m_textMessagePriority.name());
    return builder.toString();
}

} // namespace client_server_protocol
