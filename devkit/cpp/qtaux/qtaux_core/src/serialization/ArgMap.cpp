/*
 * Keeps typed values under 16-bit keys, each value held as an ArgList of exactly one item, so the
 * type tag travels with it. The typed insert, get and value methods pass the matching ArgList
 * member to three shared templates, which do the work on the map. In byte form the map is one flat
 * ArgList that alternates an Int16 key with a ByteArray holding the value's own one-item list.
 * Reading that form back checks both levels before the target map changes.
 */
#include "ArgMap.h"

template <typename T>
void ArgMap::insert(qint16 key, void (ArgList::*adder)(T), T value)
{
    ArgList item;
    (item.*adder)(value);
    // Replaces whatever the key held before, even a value of another type.
    m_entries.insert(key, item);
}

template <typename T>
bool ArgMap::get(qint16 key, bool (ArgList::*getter)(qint64, T *) const, T *out) const
{
    const auto it = m_entries.constFind(key);
    // The item is always at index 0. The getter is strict about type, so a value stored by
    // insertInt8 is not found by getInt32, just as if the key were absent.
    return it != m_entries.constEnd() && (it.value().*getter)(0, out);
}

template <typename T>
T ArgMap::value(qint16 key, bool (ArgList::*getter)(qint64, T *) const, const T &defaultValue) const
{
    T result = defaultValue;
    return get(key, getter, &result) ? result : defaultValue;
}

void ArgMap::insertBool(qint16 key, bool value)
{
    insert(key, &ArgList::addBool, value);
}

void ArgMap::insertInt8(qint16 key, qint8 value)
{
    insert(key, &ArgList::addInt8, value);
}

void ArgMap::insertInt32(qint16 key, qint32 value)
{
    insert(key, &ArgList::addInt32, value);
}

void ArgMap::insertInt64(qint16 key, qint64 value)
{
    insert(key, &ArgList::addInt64, value);
}

void ArgMap::insertInt64Vector(qint16 key, const QVector<qint64> &value)
{
    // T is spelled out because the adder would deduce it as a const reference and the value as a
    // plain QVector, and conflicting deductions do not compile.
    insert<const QVector<qint64> &>(key, &ArgList::addInt64Vector, value);
}

void ArgMap::insertByteArray(qint16 key, const QByteArray &value)
{
    insert<const QByteArray &>(key, &ArgList::addByteArray, value);
}

void ArgMap::insertString(qint16 key, const QString &value)
{
    insert<const QString &>(key, &ArgList::addString, value);
}

void ArgMap::insertStringList(qint16 key, const QStringList &value)
{
    insert<const QStringList &>(key, &ArgList::addStringList, value);
}

bool ArgMap::getBool(qint16 key, bool *out) const
{
    return get(key, &ArgList::getBool, out);
}

bool ArgMap::getInt8(qint16 key, qint8 *out) const
{
    return get(key, &ArgList::getInt8, out);
}

bool ArgMap::getInt32(qint16 key, qint32 *out) const
{
    return get(key, &ArgList::getInt32, out);
}

bool ArgMap::getInt64(qint16 key, qint64 *out) const
{
    return get(key, &ArgList::getInt64, out);
}

bool ArgMap::getInt64Vector(qint16 key, QVector<qint64> *out) const
{
    return get(key, &ArgList::getInt64Vector, out);
}

bool ArgMap::getByteArray(qint16 key, QByteArray *out) const
{
    return get(key, &ArgList::getByteArray, out);
}

bool ArgMap::getString(qint16 key, QString *out) const
{
    return get(key, &ArgList::getString, out);
}

bool ArgMap::getStringList(qint16 key, QStringList *out) const
{
    return get(key, &ArgList::getStringList, out);
}

bool ArgMap::boolValue(qint16 key, bool defaultValue) const
{
    return value(key, &ArgList::getBool, defaultValue);
}

qint8 ArgMap::int8Value(qint16 key, qint8 defaultValue) const
{
    return value(key, &ArgList::getInt8, defaultValue);
}

qint32 ArgMap::int32Value(qint16 key, qint32 defaultValue) const
{
    return value(key, &ArgList::getInt32, defaultValue);
}

qint64 ArgMap::int64Value(qint16 key, qint64 defaultValue) const
{
    return value(key, &ArgList::getInt64, defaultValue);
}

QVector<qint64> ArgMap::int64VectorValue(qint16 key, const QVector<qint64> &defaultValue) const
{
    return value(key, &ArgList::getInt64Vector, defaultValue);
}

QByteArray ArgMap::byteArrayValue(qint16 key, const QByteArray &defaultValue) const
{
    return value(key, &ArgList::getByteArray, defaultValue);
}

QString ArgMap::stringValue(qint16 key, const QString &defaultValue) const
{
    return value(key, &ArgList::getString, defaultValue);
}

QStringList ArgMap::stringListValue(qint16 key, const QStringList &defaultValue) const
{
    return value(key, &ArgList::getStringList, defaultValue);
}

QByteArray ArgMap::toByteArray() const
{
    ArgList pairs;
    // QMap iterates in ascending key order, so the bytes do not depend on the order of insertion.
    // An Int32 entry takes 13 bytes: 3 for the key item, 5 of ByteArray overhead and 5 for the
    // tagged value.
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        pairs.addInt16(it.key());
        pairs.addByteArray(it.value().toByteArray());
    }
    return pairs.toByteArray();
}

bool ArgMap::fromByteArray(const QByteArray &bytes, ArgMap *out)
{
    ArgList pairs;
    if (!ArgList::fromByteArray(bytes, &pairs) || pairs.count() % 2 != 0)
        return false;
    QMap<qint16, ArgList> entries;
    for (qint64 i = 0; i < pairs.count(); i += 2) {
        qint16 key = 0;
        QByteArray valueBytes;
        ArgList value;
        // Exactly one item per value is required because lookups read index 0 and would ignore
        // others.
        if (!pairs.getInt16(i, &key) || !pairs.getByteArray(i + 1, &valueBytes)
            || !ArgList::fromByteArray(valueBytes, &value) || value.count() != 1)
            return false;
        // If a key repeats, the last pair wins.
        entries.insert(key, value);
    }
    // Assigned only once every pair has passed, so a failure leaves *out as it was; success
    // replaces its former entries rather than merging.
    out->m_entries = entries;
    return true;
}
