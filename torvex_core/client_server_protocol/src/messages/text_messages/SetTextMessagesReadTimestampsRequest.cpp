/*
 * Converts a report of read messages to and from its argument list. The ids and the read times are
 * two parallel lists, matched by index, and fromArgs checks that they fit together before it
 * builds the request.
 */
#include "messages/text_messages/SetTextMessagesReadTimestampsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <QDebug>

namespace client_server_protocol {

SetTextMessagesReadTimestampsRequest::SetTextMessagesReadTimestampsRequest()
    : Request(NetworkMessageType::SetTextMessagesReadTimestampsRequest)
{
}

// Does not compare the list sizes; a caller that passes read times must give one for each id.
SetTextMessagesReadTimestampsRequest::SetTextMessagesReadTimestampsRequest(qint32 requestId,
                                                                           const QList<qint64> &textMessageIds,
                                                                           const QList<qint64> &readTimestamps)
    : Request(NetworkMessageType::SetTextMessagesReadTimestampsRequest, requestId)
    , m_textMessageIds(textMessageIds)
    , m_readTimestamps(readTimestamps)
{
}

SetTextMessagesReadTimestampsRequest SetTextMessagesReadTimestampsRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QList<qint64> textMessageIds;
    QList<qint64> readTimestamps;
    // A list of two items is accepted and leaves the read times empty. When a third item is
    // present it must be an Int64 vector, or the whole request is refused.
    if (!(args.getInt32(0, &requestId) && args.getInt64Vector(1, &textMessageIds)
          && (args.count() < 3 || args.getInt64Vector(2, &readTimestamps)))) {
        WRONG_ARGS_LOG.log(args);
        return SetTextMessagesReadTimestampsRequest();
    }
    // Three ids with no times pass, and so do three ids with three times; three ids with two times
    // give the null request.
    if (!readTimestamps.isEmpty() && readTimestamps.size() != textMessageIds.size()) {
        qCritical() << "Wrong readTimestamps size";
        return SetTextMessagesReadTimestampsRequest();
    }
    return SetTextMessagesReadTimestampsRequest(requestId, textMessageIds, readTimestamps);
}

ArgList SetTextMessagesReadTimestampsRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64Vector(m_textMessageIds);
    // Written even when empty, which fromArgs reads back as no read times given.
    args.addInt64Vector(m_readTimestamps);
    return args;
}

QString SetTextMessagesReadTimestampsRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // Only the sizes are printed, so the text stays short however many messages are reported.
    builder.addInt64(QStringLiteral("m_textMessageIds.size()"), m_textMessageIds.size());
    builder.addInt64(QStringLiteral("m_readTimestamps.size()"), m_readTimestamps.size());
    return builder.toString();
}

} // namespace client_server_protocol
