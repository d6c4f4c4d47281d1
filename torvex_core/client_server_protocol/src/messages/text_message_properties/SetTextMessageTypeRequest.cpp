/*
 * Converts a change of message type to and from a request id, a message id and a 16-bit type
 * number. The reader takes the items strictly in the order toArgs adds them. A failed read is
 * logged and produces a default-built request; an unknown type number is left to fromInt.
 */
#include "messages/text_message_properties/SetTextMessageTypeRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetTextMessageTypeRequest::SetTextMessageTypeRequest()
    : Request(NetworkMessageType::SetTextMessageTypeRequest)
{
}

SetTextMessageTypeRequest::SetTextMessageTypeRequest(qint32 requestId, qint64 textMessageId,
                                                     TextMessageType textMessageType)
    : Request(NetworkMessageType::SetTextMessageTypeRequest, requestId)
    , m_textMessageId(textMessageId)
    , m_textMessageType(textMessageType)
{
}

SetTextMessageTypeRequest SetTextMessageTypeRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 textMessageId = it.readInt64();
    // Read as 16 bits to match addInt16 in toArgs: 300 survives here, whereas 8 bits would turn it
    // into 44.
    const qint16 value = it.readInt16();
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SetTextMessageTypeRequest();
    }
    return SetTextMessageTypeRequest(requestId, textMessageId, TextMessageType::fromInt(value));
}

ArgList SetTextMessageTypeRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_textMessageId);
    args.addInt16(qint16(m_textMessageType.toInt()));
    return args;
}

QString SetTextMessageTypeRequest::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.addInt64(QStringLiteral("m_textMessageId"), m_textMessageId);
    // Prints the name of the type, so a number that fromInt replaced does not show up in the debug
    // text.
    builder.add(QStringLiteral("m_textMessageType.name()"), m_textMessageType.name());
    return builder.toString();
}

} // namespace client_server_protocol
