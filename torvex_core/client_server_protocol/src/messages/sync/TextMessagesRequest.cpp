/*
 * Carries a list of message ids between its in-memory form and a two-item argument list. toArgs
 * packs the ids into one byte array and fromArgs unpacks them, both through RawEntityIds, so the
 * two must change together. Input that cannot be read is logged and becomes a default-built
 * request.
 */
#include "messages/sync/TextMessagesRequest.h"

#include "core/WrongArgsLog.h"
#include "messages/sync/RawEntityIds.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

TextMessagesRequest::TextMessagesRequest()
    : Request(NetworkMessageType::TextMessagesRequest)
{
}

TextMessagesRequest::TextMessagesRequest(qint32 requestId, const QList<qint64> &textMessageIds)
    : Request(NetworkMessageType::TextMessagesRequest, requestId)
    , m_textMessageIds(textMessageIds)
{
}

TextMessagesRequest TextMessagesRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray rawIds;
    // A request id that was read is dropped too when the byte array fails.
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &rawIds))) {
        WRONG_ARGS_LOG.log(args);
        return TextMessagesRequest();
    }
    return TextMessagesRequest(requestId, RawEntityIds::fromByteArray(rawIds));
}

ArgList TextMessagesRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(RawEntityIds::toByteArray(m_textMessageIds));
    return args;
}

QString TextMessagesRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // Only the count is printed, which keeps the text short for long lists.
    builder.addInt64(QStringLiteral("m_textMessageIds.size()"), m_textMessageIds.size());
    return builder.toString();
}

} // namespace client_server_protocol
