#pragma once

#include <QByteArray>
#include <QtGlobal>

// Takes raw little-endian numbers and byte runs off the front of a byte array, with no tags or lengths.
// It neither owns nor copies the array, which must outlive it unchanged. A read that does not fit returns
// 0 (or false) and leaves the position where it was.
class ByteArrayReader
{
public:
    explicit ByteArrayReader(const QByteArray *source);

    qint64 bytesAvailable() const;

    quint16 readUInt16();
    qint64 readInt64();
    bool tryReadInt16(qint16 *out);
    bool tryReadInt64(qint64 *out);
    QByteArray readAll();

private:
    template <typename T>
    bool tryRead(T *out);

    const QByteArray *m_source;
    qint64 m_position = 0;
};
