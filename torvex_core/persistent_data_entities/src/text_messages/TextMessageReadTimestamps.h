#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

// Who has read a text message and when: user id to the time of reading (milliseconds since 1970 UTC),
// ordered by user id. The storage reads and rewrites this form of many messages directly.
class TextMessageReadTimestamps : public QMap<qint64, qint64>
{
public:
    TextMessageReadTimestamps() = default;

    // Reads 16-byte (user id, time) pairs; a later pair of a user replaces the earlier one, and an
    // incomplete pair at the end is dropped. Logs nothing.
    static TextMessageReadTimestamps fromByteArray(const QByteArray &bytes);
    // The pairs in ascending user id order without header; an empty map is zero bytes.
    QByteArray toByteArray() const;

    QList<qint64> userIds() const { return keys(); }

    QString toString() const;
};
