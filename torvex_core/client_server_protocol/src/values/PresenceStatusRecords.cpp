/*
 * Converts between maps of presence and packed wire records.
 */
#include "values/PresenceStatusRecords.h"

// The map's size is the exact record count, and its iteration gives the ascending ids that the
// records require.
PresenceStatusRecords::PresenceStatusRecords(const QMap<qint64, PresenceStatus> &statuses)
    : PresenceStatusRecords(written(statuses.size(), [&statuses](const auto &write) {
        for (auto it = statuses.cbegin(); it != statuses.cend(); ++it)
            write(it.key(), it.value());
    }))
{
}

PresenceStatusRecords::PresenceStatusRecords(std::initializer_list<std::pair<qint64, PresenceStatus>> statuses)
    : PresenceStatusRecords(QMap<qint64, PresenceStatus>(statuses))
{
}

QMap<qint64, PresenceStatus> PresenceStatusRecords::mapOf(const QByteArray &bytes)
{
    QMap<qint64, PresenceStatus> map;
    const char *data = bytes.constData();
    // With 20 bytes, records are read at 0 and 9; at 18 the next would end at 27, so the loop
    // stops.
    for (qsizetype offset = 0; offset + RecordSize <= bytes.size(); offset += RecordSize) {
        const qint64 userId = qFromLittleEndian<qint64>(data + offset);
        map.insert(userId, PresenceStatus::fromInt(qint8(data[offset + sizeof(qint64)])));
    }
    return map;
}
