/*
 * Converts a user's four room lists to and from an argument list, and to debug text. After the
 * request id come the rooms to listen in, talk to, watch video in and stream video to. The same
 * order runs through the constructor, fromArgs, toArgs and toString.
 */
#include "messages/thumbnails/SetUserIntercomSummaryRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetUserIntercomSummaryRequest::SetUserIntercomSummaryRequest()
    : Request(NetworkMessageType::SetUserIntercomSummaryRequest)
{
}

// The four lists have the same type, so the compiler accepts swapped arguments without a warning;
// callers have to keep the order listen, talk, watch, stream.
SetUserIntercomSummaryRequest::SetUserIntercomSummaryRequest(qint32 requestId, const QList<qint64> &listenInRoomIds,
                                                             const QList<qint64> &talkToRoomIds,
                                                             const QList<qint64> &watchVideoInRoomIds,
                                                             const QList<qint64> &streamVideoToRoomIds)
    : Request(NetworkMessageType::SetUserIntercomSummaryRequest, requestId)
    , m_listenInRoomIds(listenInRoomIds)
    , m_talkToRoomIds(talkToRoomIds)
    , m_watchVideoInRoomIds(watchVideoInRoomIds)
    , m_streamVideoToRoomIds(streamVideoToRoomIds)
{
}

SetUserIntercomSummaryRequest SetUserIntercomSummaryRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    // Each read takes the next item, so the order of these lines alone decides which list is
    // which. Swapping two of them would still read without error but would exchange, for example,
    // the rooms listened in and talked to.
    const QList<qint64> listenInRoomIds = it.readInt64Vector();
    const QList<qint64> talkToRoomIds = it.readInt64Vector();
    const QList<qint64> watchVideoInRoomIds = it.readInt64Vector();
    const QList<qint64> streamVideoToRoomIds = it.readInt64Vector();
    // One failed read rejects the whole request, so a summary with only some of its lists read is
    // not returned.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SetUserIntercomSummaryRequest();
    }
    return SetUserIntercomSummaryRequest(requestId, listenInRoomIds, talkToRoomIds, watchVideoInRoomIds,
                                         streamVideoToRoomIds);
}

ArgList SetUserIntercomSummaryRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64Vector(m_listenInRoomIds);
    args.addInt64Vector(m_talkToRoomIds);
    args.addInt64Vector(m_watchVideoInRoomIds);
    args.addInt64Vector(m_streamVideoToRoomIds);
    return args;
}

QString SetUserIntercomSummaryRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64Vector(QStringLiteral("m_listenInRoomIds"), m_listenInRoomIds);
    builder.addInt64Vector(QStringLiteral("m_talkToRoomIds"), m_talkToRoomIds);
    builder.addInt64Vector(QStringLiteral("m_watchVideoInRoomIds"), m_watchVideoInRoomIds);
    builder.addInt64Vector(QStringLiteral("m_streamVideoToRoomIds"), m_streamVideoToRoomIds);
    return builder.toString();
}

} // namespace client_server_protocol
