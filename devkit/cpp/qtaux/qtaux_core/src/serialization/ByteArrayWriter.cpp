/*
 * Builds the array by appending; the numeric writes share one template that converts to
 * little-endian first, so the quint16 0x0102 is stored as the bytes 02 01.
 */
#include "ByteArrayWriter.h"

#include <QtEndian>

#include <array>

template <typename T>
void ByteArrayWriter::write(T value)
{
    std::array<char, sizeof(T)> bytes;
    qToLittleEndian(value, bytes.data());
    m_data.append(bytes.data(), bytes.size());
}

void ByteArrayWriter::writeUInt8(quint8 value)
{
    m_data.append(char(value));
}

void ByteArrayWriter::writeUInt16(quint16 value)
{
    write(value);
}

void ByteArrayWriter::writeInt64(qint64 value)
{
    write(value);
}

void ByteArrayWriter::writeBytes(const QByteArray &bytes)
{
    m_data.append(bytes);
}
