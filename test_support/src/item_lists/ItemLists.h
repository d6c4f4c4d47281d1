/*
 * Builds serialized argument lists and maps for tests in a single expression. Items wraps one
 * ArgList: each adding call appends to it and returns the same object, so the order of the chain
 * is the order of the items. The two free functions hand an empty container to the caller's
 * function and return its bytes.
 */
#pragma once

#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// An item list written in one expression: Items().int32(5).int64(7).
class Items
{
public:
    Items &boolean(bool value) { m_args.addBool(value); return *this; }
    Items &int8(qint8 value) { m_args.addInt8(value); return *this; }
    Items &int16(qint16 value) { m_args.addInt16(value); return *this; }
    Items &uint16(quint16 value) { m_args.addUInt16(value); return *this; }
    Items &int32(qint32 value) { m_args.addInt32(value); return *this; }
    Items &int64(qint64 value) { m_args.addInt64(value); return *this; }
    Items &bytes(const QByteArray &value) { m_args.addByteArray(value); return *this; }
    Items &string(const QString &value) { m_args.addString(value); return *this; }
    Items &strings(const QStringList &value) { m_args.addStringList(value); return *this; }
    Items &int16s(const QList<qint16> &value) { m_args.addInt16Vector(value); return *this; }
    Items &int64s(const QList<qint64> &value) { m_args.addInt64Vector(value); return *this; }

    // Implicit, so that a finished chain can be passed where an ArgList is expected.
    operator ArgList() const { return m_args; }
    // The reference lives only as long as this object; after a temporary chain it must not be kept
    // beyond the full expression.
    const ArgList &args() const { return m_args; }

private:
    ArgList m_args;
};

// Byte forms whose items a test adds one by one.
inline QByteArray argListBytes(const std::function<void(ArgList &)> &fill)
{
    ArgList list;
    fill(list);
    return list.toByteArray();
}

inline QByteArray argMapBytes(const std::function<void(ArgMap &)> &fill)
{
    ArgMap map;
    fill(map);
    return map.toByteArray();
}
