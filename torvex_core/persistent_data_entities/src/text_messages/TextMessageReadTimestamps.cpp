/*
 * Turns the map into bare pairs of 64-bit numbers and back, and into text for debugging. The
 * length alone tells how many pairs there are: 40 bytes give two pairs, and the last 8 are
 * dropped.
 */
#include "text_messages/TextMessageReadTimestamps.h"

#include "serialization/ByteArrayReader.h"
#include "serialization/ByteArrayWriter.h"

#include <QStringList>

TextMessageReadTimestamps TextMessageReadTimestamps::fromByteArray(const QByteArray &bytes)
{
    TextMessageReadTimestamps result;
    ByteArrayReader reader(&bytes);
    qint64 userId = 0;
    qint64 readUtcMillis = 0;
    // Both reads must succeed before the insert, so a user id without its time adds no entry.
    while (reader.tryReadInt64(&userId) && reader.tryReadInt64(&readUtcMillis))
        result.insert(userId, readUtcMillis);
    return result;
}

QByteArray TextMessageReadTimestamps::toByteArray() const
{
    ByteArrayWriter writer;
    // QMap iterates in key order, so equal maps give equal bytes.
    for (auto it = constBegin(); it != constEnd(); ++it) {
        writer.writeInt64(it.key());
        writer.writeInt64(it.value());
    }
    return writer.data();
}

QString TextMessageReadTimestamps::toString() const
{
    QStringList entries;
    entries.reserve(size());
    for (auto it = constBegin(); it != constEnd(); ++it)
        entries.append(QString::number(it.key()) + QLatin1Char(':') + QString::number(it.value()));
    return QStringLiteral("TextMessageReadTimestamps[") + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
}
