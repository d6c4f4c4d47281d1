#pragma once

#include <QByteArray>
#include <QtGlobal>

// Appends raw little-endian numbers and byte runs, with no tags or lengths: the layout is what the
// caller writes in order.
class ByteArrayWriter
{
public:
    ByteArrayWriter() = default;

    void writeUInt8(quint8 value);
    void writeUInt16(quint16 value);
    void writeInt64(qint64 value);
    void writeBytes(const QByteArray &bytes);

    QByteArray data() const { return m_data; }

private:
    template <typename T>
    void write(T value);

    QByteArray m_data;
};
