#pragma once

#include "core/Request.h"
#include "prime/TimeRange.h"

namespace client_server_protocol {

// Clears the main-thread messages of a room, named in one of two ways, never both: by age (created at least
// m_olderThanInMillis ago) or by a range of creation times (the age is then -1).
// Hand-written: an age or a time range, told apart by the age's sentinel.
class ClearChatHistoryRequest final : public Request
{
public:
    ClearChatHistoryRequest();
    ClearChatHistoryRequest(qint32 requestId, qint64 roomId, qint64 olderThanInMillis);
    ClearChatHistoryRequest(qint32 requestId, qint64 roomId, const TimeRange &topLevelTextMessageCreatedTimeRange);

    // An age below -1 names no time and makes the request wrong.
    static ClearChatHistoryRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 olderThanInMillis() const { return m_olderThanInMillis; }
    const TimeRange &topLevelTextMessageCreatedTimeRange() const { return m_topLevelTextMessageCreatedTimeRange; }

    // The creation times of the messages to clear, now; the null range, after a log line, when the request
    // names no time or its age reaches past the representable times.
    TimeRange toLocalTimeTopLevelTextMessageCreatedTimeRange() const;
    // The same against the given current time (UTC milliseconds since the epoch).
    TimeRange toLocalTimeTopLevelTextMessageCreatedTimeRange(qint64 currentUtcMillis) const;

private:
    qint64 m_roomId = 0;
    qint64 m_olderThanInMillis = -1;
    TimeRange m_topLevelTextMessageCreatedTimeRange;
};

} // namespace client_server_protocol
