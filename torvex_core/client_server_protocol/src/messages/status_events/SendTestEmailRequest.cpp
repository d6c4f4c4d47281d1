/*
 * Turns a test-mail request into an argument list, back again, and into debug text. The wire order
 * is request id, then address; fromArgs and toArgs both depend on it and have to change together.
 */
#include "messages/status_events/SendTestEmailRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SendTestEmailRequest::SendTestEmailRequest()
    : Request(NetworkMessageType::SendTestEmailRequest)
{
}

SendTestEmailRequest::SendTestEmailRequest(qint32 requestId, const QString &recipientEmailAddress)
    : Request(NetworkMessageType::SendTestEmailRequest, requestId)
    , m_recipientEmailAddress(recipientEmailAddress)
{
}

SendTestEmailRequest SendTestEmailRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const QString recipientEmailAddress = it.readString();
    // One check covers both reads, so the two locals may be used only after it.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        // A malformed list does not throw: the caller gets a default-built request that carries
        // nothing from the list, not even a request id that was read successfully.
        return SendTestEmailRequest();
    }
    return SendTestEmailRequest(requestId, recipientEmailAddress);
}

ArgList SendTestEmailRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addString(m_recipientEmailAddress);
    return args;
}

QString SendTestEmailRequest::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.add(QStringLiteral("m_recipientEmailAddress"), m_recipientEmailAddress);
    return builder.toString();
}

} // namespace client_server_protocol
