#pragma once

#include "core/RecordRunReply.h"
#include "values/PingTimes.h"

namespace client_server_protocol {

// The recent ping times of user sessions, one list per session, spread over the items as pairs of user id and
// list. No error item travels: the error is always NoError.
class PingTimesResponse final
    : public RecordRunReply<PingTimesResponse, NetworkMessageType::PingTimesResponse, PingTimes>
{
public:
    using RecordRunReply::RecordRunReply;
    static constexpr RecordRunForm form{.itemsPerRecord = 2};
    const PingTimes &pingTimes() const { return records(); }

    // Hand-written: the layout of a record, read leniently: only the request id can make the list wrong, a
    // mistyped user id reads as 0, a mistyped or missing list as an empty one.
    static bool readRecord(const ArgList &args, qint64 firstItem, PingTimes *records);
    static void appendRecords(ArgList &args, const PingTimes &records);
    static QString text(DebugStringBuilder head, const Response &message, const PingTimes &records);
};

} // namespace client_server_protocol
