/*
 * Decodes numbers through one template that checks the remaining length, converts from
 * little-endian and only then advances the position.
 */
#include "ByteArrayReader.h"

#include <QtEndian>

ByteArrayReader::ByteArrayReader(const QByteArray *source)
    : m_source(source)
{
}

qint64 ByteArrayReader::bytesAvailable() const
{
    return qMax<qint64>(0, m_source->size() - m_position);
}

template <typename T>
bool ByteArrayReader::tryRead(T *out)
{
    // The size is cast to a signed type to match bytesAvailable.
    if (bytesAvailable() < qint64(sizeof(T)))
        return false;
    *out = qFromLittleEndian<T>(m_source->constData() + m_position);
    m_position += sizeof(T);
    return true;
}

quint16 ByteArrayReader::readUInt16()
{
    quint16 value = 0;
    // The result is dropped on purpose: a failed read leaves value at 0.
    tryRead(&value);
    return value;
}

qint64 ByteArrayReader::readInt64()
{
    qint64 value = 0;
    tryRead(&value);
    return value;
}

bool ByteArrayReader::tryReadInt16(qint16 *out)
{
    return tryRead(out);
}

bool ByteArrayReader::tryReadInt64(qint64 *out)
{
    return tryRead(out);
}

QByteArray ByteArrayReader::readAll()
{
    const qint64 available = bytesAvailable();
    const QByteArray rest = available > 0 ? m_source->mid(m_position, available) : QByteArray();
    // Moves to the end, so a second call returns an empty array; the position never goes back.
    m_position = qMax<qint64>(m_position, m_source->size());
    return rest;
}
