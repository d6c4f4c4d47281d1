/*
 * Turns the answer to a test mail into an argument list, back again, and into debug text. The list
 * holds the request id and then the error text, in the order fromArgs reads them.
 */
#include "messages/status_events/SendTestEmailResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SendTestEmailResponse::SendTestEmailResponse()
    : Response(NetworkMessageType::SendTestEmailResponse)
{
}

// The response error is default-built because the outcome of the mail lives in errorText alone.
SendTestEmailResponse::SendTestEmailResponse(qint32 requestId, const QString &errorText)
    : Response(NetworkMessageType::SendTestEmailResponse, requestId, ResponseError())
    , m_errorText(errorText)
{
}

SendTestEmailResponse SendTestEmailResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const QString errorText = it.readString();
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SendTestEmailResponse();
    }
    return SendTestEmailResponse(requestId, errorText);
}

ArgList SendTestEmailResponse::toArgs() const
{
    // Starts from an empty list and writes the request id itself. Anything added between the two
    // items would be read by fromArgs as the error text.
    ArgList args;
    args.addInt32(requestId());
    args.addString(m_errorText);
    return args;
}

QString SendTestEmailResponse::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.add(QStringLiteral("m_errorText"), m_errorText);
    return builder.toString();
}

} // namespace client_server_protocol
