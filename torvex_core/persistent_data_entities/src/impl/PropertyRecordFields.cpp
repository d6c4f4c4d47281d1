/*
 * Puts one pair of overloaded names, insertItem and getItem, over ArgMap's type-specific methods,
 * so the C++ type of the value or out pointer alone picks the stored item type. Nothing is
 * converted or checked here.
 */
#include "impl/PropertyRecordFields.h"

namespace persistent_data_entities_impl {

// Text must arrive as a QString or QByteArray: a bare string literal would pick this overload,
// because pointer to bool is a standard conversion and beats a user-defined one.
void insertItem(ArgMap &map, qint16 key, bool value)
{
    map.insertBool(key, value);
}

void insertItem(ArgMap &map, qint16 key, qint8 value)
{
    map.insertInt8(key, value);
}

void insertItem(ArgMap &map, qint16 key, qint32 value)
{
    map.insertInt32(key, value);
}

void insertItem(ArgMap &map, qint16 key, qint64 value)
{
    map.insertInt64(key, value);
}

void insertItem(ArgMap &map, qint16 key, const QVector<qint64> &value)
{
    map.insertInt64Vector(key, value);
}

void insertItem(ArgMap &map, qint16 key, const QByteArray &value)
{
    map.insertByteArray(key, value);
}

void insertItem(ArgMap &map, qint16 key, const QString &value)
{
    map.insertString(key, value);
}

void insertItem(ArgMap &map, qint16 key, const QStringList &value)
{
    map.insertStringList(key, value);
}

// Returns ArgMap's own result. Unlike values, pointers to different integer types do not convert
// into each other, so an out variable of an unlisted type fails to compile.
bool getItem(const ArgMap &map, qint16 key, bool *out)
{
    return map.getBool(key, out);
}

bool getItem(const ArgMap &map, qint16 key, qint8 *out)
{
    return map.getInt8(key, out);
}

bool getItem(const ArgMap &map, qint16 key, qint32 *out)
{
    return map.getInt32(key, out);
}

bool getItem(const ArgMap &map, qint16 key, qint64 *out)
{
    return map.getInt64(key, out);
}

bool getItem(const ArgMap &map, qint16 key, QVector<qint64> *out)
{
    return map.getInt64Vector(key, out);
}

bool getItem(const ArgMap &map, qint16 key, QByteArray *out)
{
    return map.getByteArray(key, out);
}

bool getItem(const ArgMap &map, qint16 key, QString *out)
{
    return map.getString(key, out);
}

bool getItem(const ArgMap &map, qint16 key, QStringList *out)
{
    return map.getStringList(key, out);
}

} // namespace persistent_data_entities_impl
