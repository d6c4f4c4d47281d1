/*
 * Walks an ArgList from index 0 upward through one private template, to which the typed reads pass
 * the ArgList getter to call and the type name for the error text. The list is either the caller's
 * or one decoded from bytes; both are reached through the same pointer, so reading does not tell
 * them apart. A non-empty error text is itself the failure flag, and it ends hasNext loops as well
 * as reads.
 */
#include "ArgReader.h"

ArgReader::ArgReader(const ArgList &list)
    : m_args(&list)
{
}

// m_args takes its pointer from m_ownedArgs, so m_ownedArgs must stay declared before it in the
// class.
ArgReader::ArgReader(const QByteArray &bytes)
    : m_ownedArgs(std::make_unique<ArgList>())
    , m_args(m_ownedArgs.get())
{
    if (!ArgList::fromByteArray(bytes, m_ownedArgs.get()))
        m_errorText = QStringLiteral("Cannot create ArgList from QByteArray");
}

ArgReader::ArgReader(QByteArrayView bytes)
    : ArgReader(QByteArray::fromRawData(bytes.data(), bytes.size()))
{
}

ArgReader::~ArgReader() = default;

bool ArgReader::hasNext() const
{
    return !hasError() && m_nextIndex >= 0 && m_nextIndex < m_args->count();
}

template <typename T>
T ArgReader::read(bool (ArgList::*getter)(qint64, T *) const, const char *typeText, T emptyValue)
{
    if (hasError())
        return emptyValue;
    T value = emptyValue;
    // The index moves only on success, so the error names the item that failed: asking for a
    // qint32 when item 2 is a string gives "Cannot read qint32 by index 2", and later reads return
    // before calling a getter.
    if ((m_args->*getter)(m_nextIndex, &value)) {
        ++m_nextIndex;
        return value;
    }
    m_errorText = QStringLiteral("Cannot read ") + QLatin1String(typeText) + QStringLiteral(" by index ")
                  + QString::number(m_nextIndex);
    return emptyValue;
}

bool ArgReader::readBool()
{
    return read(&ArgList::getBool, "bool");
}

qint8 ArgReader::readInt8()
{
    return read(&ArgList::getInt8, "qint8");
}

qint16 ArgReader::readInt16()
{
    return read(&ArgList::getInt16, "qint16");
}

quint16 ArgReader::readUInt16()
{
    return read(&ArgList::getUInt16, "quint16");
}

qint32 ArgReader::readInt32()
{
    return read(&ArgList::getInt32, "qint32");
}

quint32 ArgReader::readUInt32()
{
    return read(&ArgList::getUInt32, "quint32");
}

qint64 ArgReader::readInt64()
{
    return read(&ArgList::getInt64, "qint64");
}

QVector<qint16> ArgReader::readInt16Vector()
{
    return read(&ArgList::getInt16Vector, "QVector<qint16>");
}

QVector<qint64> ArgReader::readInt64Vector()
{
    return read(&ArgList::getInt64Vector, "QVector<qint64>");
}

QByteArray ArgReader::readByteArray()
{
    return read(&ArgList::getByteArray, "QByteArray");
}

QByteArrayView ArgReader::readByteArrayView()
{
    return read(&ArgList::getByteArrayView, "QByteArray");
}

QString ArgReader::readString()
{
    return read(&ArgList::getString, "QString");
}

QSize ArgReader::readSize()
{
    return read(&ArgList::getSize, "QSize", QSize(-1, -1));
}

QString ArgReader::toString() const
{
    return QStringLiteral("ArgReader[m_args=") + m_args->toString()
           + (m_ownedArgs ? m_ownedArgs->toString() : QStringLiteral("nullptr")) + QStringLiteral(", m_nextIndex=")
           + QString::number(m_nextIndex) + QStringLiteral(", m_errorText=") + m_errorText + QLatin1Char(']');
}
