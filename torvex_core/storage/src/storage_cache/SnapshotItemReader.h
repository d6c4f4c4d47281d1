#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace storage_cache_impl {

// Reads the items of bytes in ArgList's form in order, as ArgReader does (the same bytes refused up front, the
// same error texts, empty values after the first failure), but hands nested bytes out as views into the
// caller's buffer: a snapshot of megabytes is decoded without copying it level by level.
class SnapshotItemReader
{
public:
    // The bytes must outlive the reader and every view it returns.
    explicit SnapshotItemReader(QByteArrayView bytes);

    bool hasError() const { return !m_errorText.isEmpty(); }
    const QString &errorText() const { return m_errorText; }
    bool hasNext() const { return !hasError() && m_position < m_bytes.size(); }

    qint16 readInt16();
    qint64 readInt64();
    QList<qint64> readInt64Vector();
    QByteArrayView readByteArray();

private:
    // The payload of the next item when it has the type, else null with the error set; elementSize 0 marks
    // a fixed-size item of payloadSize bytes, any other a count-prefixed one.
    const char *payload(quint8 type, const char *typeText, int elementSize, qint64 payloadSize, qint32 *count);

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    int m_nextIndex = 0;
    QString m_errorText;
};

} // namespace storage_cache_impl
