/*
 * Packs a start and a length into a fixed 16-byte form and reads it back. The null value travels
 * as zero bytes, so a start of 0 with a length of 0 stays distinct from it.
 */
#include "text_messages/DateTimeDuration.h"

#include "serialization/ByteArrayReader.h"
#include "serialization/ByteArrayWriter.h"

#include <QDateTime>
#include <QDebug>

DateTimeDuration::DateTimeDuration(qint64 dateTimeUtcMillis, qint64 durationMillis)
    : m_isNull(false)
    , m_dateTimeUtcMillis(dateTimeUtcMillis)
    , m_durationMillis(durationMillis)
{
}

DateTimeDuration DateTimeDuration::fromByteArray(const QByteArray &serializedForm)
{
    if (serializedForm.isEmpty())
        return DateTimeDuration();
    // Two 64-bit numbers take 8 + 8 = 16 bytes. With the size checked here, both reads below find
    // their bytes and need no error test.
    if (serializedForm.size() != SerializedSize) {
        qCritical() << "Wrong serializedForm.length()" << serializedForm.size();
        return DateTimeDuration();
    }
    ByteArrayReader reader(&serializedForm);
    const qint64 dateTimeUtcMillis = reader.readInt64();
    const qint64 durationMillis = reader.readInt64();
    return DateTimeDuration(dateTimeUtcMillis, durationMillis);
}

QByteArray DateTimeDuration::toByteArray() const
{
    if (m_isNull)
        return QByteArray();
    ByteArrayWriter writer;
    // fromByteArray reads in this order, start before length.
    writer.writeInt64(m_dateTimeUtcMillis);
    writer.writeInt64(m_durationMillis);
    return writer.data();
}

QString DateTimeDuration::toDebugString() const
{
    if (m_isNull)
        return QStringLiteral("DateTimeDuration[Null]");
    // Local time zone of the machine, while the number printed before it is UTC.
    const QString localText = QDateTime::fromMSecsSinceEpoch(m_dateTimeUtcMillis).toString(Qt::TextDate);
    return QStringLiteral("DateTimeDuration[m_dateTimeUtcMillis=%1 (%2), m_durationMillis=%3]")
        .arg(m_dateTimeUtcMillis)
        .arg(localText)
        .arg(m_durationMillis);
}
