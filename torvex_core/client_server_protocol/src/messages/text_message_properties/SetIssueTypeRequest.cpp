/*
 * Converts a change of issue type to and from a request id, a message id and an 8-bit type number.
 * Reading and writing go through the items in the same order, since the reader steps forward
 * instead of naming positions. A read failure is logged and gives a default-built request.
 */
#include "messages/text_message_properties/SetIssueTypeRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetIssueTypeRequest::SetIssueTypeRequest()
    : Request(NetworkMessageType::SetIssueTypeRequest)
{
}

SetIssueTypeRequest::SetIssueTypeRequest(qint32 requestId, qint64 textMessageId, IssueType issueType)
    : Request(NetworkMessageType::SetIssueTypeRequest, requestId)
    , m_textMessageId(textMessageId)
    , m_issueType(issueType)
{
}

SetIssueTypeRequest SetIssueTypeRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 textMessageId = it.readInt64();
    // The width has to match the addInt8 in toArgs; widening one side means widening the other.
    const qint8 value = it.readInt8();
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SetIssueTypeRequest();
    }
    return SetIssueTypeRequest(requestId, textMessageId, IssueType::fromInt(value));
}

ArgList SetIssueTypeRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_textMessageId);
    args.addInt8(qint8(m_issueType.toInt()));
    return args;
}

QString SetIssueTypeRequest::toString() const
{
    // Q_FUNC_INFO names the function it is expanded in, so moving this line into a shared helper
    // would print the helper's name.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.addInt64(QStringLiteral("m_textMessageId"), m_textMessageId);
    builder.add(QStringLiteral("m_issueType.name()"), m_issueType.name());
    return builder.toString();
}

} // namespace client_server_protocol
