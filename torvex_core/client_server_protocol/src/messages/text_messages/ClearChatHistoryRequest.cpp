/*
 * Carries a request to clear a room's history between its argument list and its object form, and
 * turns its time condition into a concrete range. The two value constructors each fill either the
 * age or the range, and fromArgs picks between them by the age it reads. toArgs writes both, so
 * the list has the same five items in either case. The range for an age is worked out only when
 * asked for, against the current time.
 */
#include "messages/text_messages/ClearChatHistoryRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDateTime>
#include <QDebug>
#include <QtNumeric>

namespace client_server_protocol {

namespace {

// The age that stands for "no age given": the request names a time range instead.
constexpr qint64 noAge = -1;

} // namespace

ClearChatHistoryRequest::ClearChatHistoryRequest()
    : Request(NetworkMessageType::ClearChatHistoryRequest)
{
}

ClearChatHistoryRequest::ClearChatHistoryRequest(qint32 requestId, qint64 roomId, qint64 olderThanInMillis)
    : Request(NetworkMessageType::ClearChatHistoryRequest, requestId)
    , m_roomId(roomId)
    , m_olderThanInMillis(olderThanInMillis)
{
}

// Leaves the age at its default of -1, which is what marks the range as the condition that counts.
ClearChatHistoryRequest::ClearChatHistoryRequest(qint32 requestId, qint64 roomId,
                                                 const TimeRange &topLevelTextMessageCreatedTimeRange)
    : Request(NetworkMessageType::ClearChatHistoryRequest, requestId)
    , m_roomId(roomId)
    , m_topLevelTextMessageCreatedTimeRange(topLevelTextMessageCreatedTimeRange)
{
}

ClearChatHistoryRequest ClearChatHistoryRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 roomId = it.readInt64();
    const qint64 olderThanInMillis = it.readInt64();
    const qint64 rangeStart = it.readInt64();
    const qint64 rangeEnd = it.readInt64();
    // The reads are checked together here, after the last one. An age of -1 passes and selects the
    // range, 0 or more is a real age, and -2 is refused.
    if (it.hasError() || olderThanInMillis < noAge) {
        WRONG_ARGS_LOG.log(args);
        return ClearChatHistoryRequest();
    }
    if (olderThanInMillis == noAge)
        return ClearChatHistoryRequest(requestId, roomId, TimeRange(rangeStart, rangeEnd));
    return ClearChatHistoryRequest(requestId, roomId, olderThanInMillis);
}

ArgList ClearChatHistoryRequest::toArgs() const
{
    ArgList args = headArgs();
    // The order must stay that of the reads in fromArgs: room, age, range start, range end.
    args.addInt64(m_roomId);
    args.addInt64(m_olderThanInMillis);
    args.addInt64(m_topLevelTextMessageCreatedTimeRange.from());
    args.addInt64(m_topLevelTextMessageCreatedTimeRange.to());
    return args;
}

QString ClearChatHistoryRequest::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.add(QStringLiteral("m_topLevelTextMessageCreatedTimeRange.toString()"),
                m_topLevelTextMessageCreatedTimeRange.toString());
    return builder.toString();
}

TimeRange ClearChatHistoryRequest::toLocalTimeTopLevelTextMessageCreatedTimeRange() const
{
    // The clock is read on each call, so the end for a given age moves forward between calls.
    return toLocalTimeTopLevelTextMessageCreatedTimeRange(QDateTime::currentMSecsSinceEpoch());
}

TimeRange ClearChatHistoryRequest::toLocalTimeTopLevelTextMessageCreatedTimeRange(qint64 currentUtcMillis) const
{
    if (isNull())
        return TimeRange();
    // The constructors give either an age or a range, never both, so the age decides which one holds.
    if (m_olderThanInMillis == noAge) {
        if (m_topLevelTextMessageCreatedTimeRange.isNull())
            qCritical() << "No source of truth";
        return m_topLevelTextMessageCreatedTimeRange;
    }
    qint64 end = 0;
    // With a current time of 1,000,000 and an age of 60,000 the range is 0 to 940,000. The
    // constructor does not check the age, so a hugely negative one can still overflow here.
    if (qSubOverflow(currentUtcMillis, m_olderThanInMillis, &end)) {
        qCritical() << "Age out of range:" << m_olderThanInMillis;
        return TimeRange();
    }
    return TimeRange(0, end);
}

} // namespace client_server_protocol
