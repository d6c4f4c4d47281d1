/*
 * Reads and writes one record as two neighbouring items, a user id and its list of times. Both
 * directions must keep that order, since the reader finds the list at firstItem + 1.
 */
#include "messages/ping/PingTimesResponse.h"

namespace client_server_protocol {

bool PingTimesResponse::readRecord(const ArgList &args, qint64 firstItem, PingTimes *records)
{
    qint64 userId = 0;
    QList<qint16> times;
    // The getters' results are deliberately not tested, and the return value is true for every
    // record, so a bad record does not reject the message.
    args.getInt64(firstItem, &userId);
    args.getInt16Vector(firstItem + 1, &times);
    records->insert(userId, times);
    return true;
}

void PingTimesResponse::appendRecords(ArgList &args, const PingTimes &records)
{
    const QMultiMap<qint64, QList<qint16>> &lists = records.userIdToPingTimes();
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        args.addInt64(it.key());
        args.addInt16Vector(it.value());
    }
}

QString PingTimesResponse::text(DebugStringBuilder head, const Response &, const PingTimes &records)
{
    head.add(QStringLiteral("m_pingTimes.toString()"), records.toString());
    return head.toString();
}

} // namespace client_server_protocol
