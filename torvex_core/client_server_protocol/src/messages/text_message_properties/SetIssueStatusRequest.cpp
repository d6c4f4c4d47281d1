/*
 * Converts an issue status change to and from three items: request id, message id and status
 * number. fromArgs reads them in sequence with a cursor, so its reads must keep the order in which
 * toArgs writes. An unreadable list is logged and gives a default-built request.
 */
#include "messages/text_message_properties/SetIssueStatusRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetIssueStatusRequest::SetIssueStatusRequest()
    : Request(NetworkMessageType::SetIssueStatusRequest)
{
}

SetIssueStatusRequest::SetIssueStatusRequest(qint32 requestId, qint64 textMessageId, IssueStatus issueStatus)
    : Request(NetworkMessageType::SetIssueStatusRequest, requestId)
    , m_textMessageId(textMessageId)
    , m_issueStatus(issueStatus)
{
}

SetIssueStatusRequest SetIssueStatusRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 textMessageId = it.readInt64();
    const qint8 value = it.readInt8();
    // One check after the three reads covers them all, so the values must not be used before it.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SetIssueStatusRequest();
    }
    // An unknown status number is not a read error: it passes the check above unlogged and is
    // settled by fromInt.
    return SetIssueStatusRequest(requestId, textMessageId, IssueStatus::fromInt(value));
}

ArgList SetIssueStatusRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_textMessageId);
    // The number must fit in 8 signed bits; 300 would arrive as 44.
    args.addInt8(qint8(m_issueStatus.toInt()));
    return args;
}

QString SetIssueStatusRequest::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.addInt64(QStringLiteral("m_textMessageId"), m_textMessageId);
    builder.add(QStringLiteral("m_issueStatus.name()"), m_issueStatus.name());
    return builder.toString();
}

} // namespace client_server_protocol
