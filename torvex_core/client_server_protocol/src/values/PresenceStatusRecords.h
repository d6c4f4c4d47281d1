#pragma once

#include "values/PresenceStatus.h"

#include <QByteArray>
#include <QMap>
#include <QtEndian>

#include <initializer_list>
#include <utility>

// Users' presence in the form the wire carries it: 9-byte records of the user id (little-endian) and the status,
// ids ascending and each once. A server answering for thousands of users writes the records straight into these
// bytes, which then travel as they are.
class PresenceStatusRecords
{
public:
    static constexpr qsizetype RecordSize = sizeof(qint64) + sizeof(qint8);

    PresenceStatusRecords() = default;
    PresenceStatusRecords(const QMap<qint64, PresenceStatus> &statuses);
    // As a map of the same entries would hold them: sorted, a repeated id's last status kept.
    PresenceStatusRecords(std::initializer_list<std::pair<qint64, PresenceStatus>> statuses);

    // At most maxCount records, each written by fill through the writer it is given, ids ascending.
    template <typename Fill>
    static PresenceStatusRecords written(qsizetype maxCount, Fill fill)
    {
        QByteArray bytes(maxCount * RecordSize, Qt::Uninitialized);
        char *record = bytes.data();
        [[maybe_unused]] const char *const end = bytes.constData() + bytes.size();
        fill([&](qint64 userId, PresenceStatus status) {
            Q_ASSERT(record + RecordSize <= end);
            qToLittleEndian(userId, record);
            record[sizeof(qint64)] = char(status.toInt());
            record += RecordSize;
        });
        bytes.truncate(record - bytes.constData());
        PresenceStatusRecords records;
        records.m_bytes = bytes;
        return records;
    }

    // The records of wire bytes as a map: a trailing partial record is dropped, a repeated id's last status wins.
    static QMap<qint64, PresenceStatus> mapOf(const QByteArray &bytes);

    qsizetype size() const { return m_bytes.size() / RecordSize; }
    bool isEmpty() const { return m_bytes.isEmpty(); }
    const QByteArray &bytes() const { return m_bytes; }
    QMap<qint64, PresenceStatus> toMap() const { return mapOf(m_bytes); }

    bool operator==(const PresenceStatusRecords &other) const = default;

private:
    QByteArray m_bytes;
};
