/*
 * Writes the health figures as one flat ArgList and reads them back by position. The layout is
 * eight Int64 items, three doubles and four Int32 items, and both functions must keep to it, since
 * nothing in the bytes names a figure.
 */
#include "impl/ServerHealthSerializer.h"

#include "core/WrongArgsLog.h"
#include "serialization/ArgList.h"

#include <QDebug>

namespace client_server_protocol {

QByteArray ServerHealthSerializer::toByteArray(const TorvexServerHealth &health)
{
    ArgList args;
    // Figures of one type are told apart by position alone: swapping two of these lines would
    // still read without an error but put the values in the wrong fields.
    args.addInt64(health.serverUptimeInMillis());
    args.addInt64(health.samplingTimestampInMillis());
    args.addInt64(health.totalDiskSpaceInBytes());
    args.addInt64(health.diskSpaceUsedByDatabaseInBytes());
    args.addInt64(health.diskSpaceUsedByAttachmentsInBytes());
    args.addInt64(health.totalRamInBytes());
    args.addInt64(health.freeRamInBytes());
    args.addInt64(health.ramUsedByCurrentProcessInBytes());
    args.addDouble(health.totalCpuUsageInPercents());
    args.addDouble(health.cpuUsageByCurrentProcessInPercents());
    args.addDouble(health.cpuUsageByMainThreadInPercents());
    args.addInt32(health.tcpDataInputInBytesPerSecond());
    args.addInt32(health.tcpDataOutputInBytesPerSecond());
    args.addInt32(health.udpDataInputInBytesPerSecond());
    args.addInt32(health.udpDataOutputInBytesPerSecond());
    return args.toByteArray();
}

bool ServerHealthSerializer::fromByteArray(const QByteArray &bytes, TorvexServerHealth *health)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Cannot create args";
        return false;
    }
    // The array lengths set how many items of each type are read, so a new figure needs a longer
    // array here and a matching add in toByteArray.
    qint64 int64Values[8] = {};
    double doubleValues[3] = {};
    qint32 int32Values[4] = {};
    bool ok = true;
    // One index runs through the three loops: 0 to 7 for the Int64 items, 8 to 10 for the doubles,
    // 11 to 14 for the Int32 items. After the first failure ok short-circuits the remaining reads.
    qint64 index = 0;
    for (qint64 &value : int64Values)
        ok = ok && args.getInt64(index++, &value);
    for (double &value : doubleValues)
        ok = ok && args.getDouble(index++, &value);
    for (qint32 &value : int32Values)
        ok = ok && args.getInt32(index++, &value);
    if (!ok) {
        WRONG_ARGS_LOG.log(args);
        return false;
    }
    *health = TorvexServerHealth(int64Values[0], int64Values[1], int64Values[2], int64Values[3], int64Values[4],
                                 int64Values[5], int64Values[6], int64Values[7], doubleValues[0], doubleValues[1],
                                 doubleValues[2], int32Values[0], int32Values[1], int32Values[2], int32Values[3]);
    return true;
}

} // namespace client_server_protocol
