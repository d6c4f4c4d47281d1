#pragma once

#include "serialization/ArgList.h"

#include "WrongArgsLine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <string>

// Rows of the item-list tables of the message families: an item list, the class that reads it and what must
// come out, shown through the text form (which prints the fields) and the critical log lines.

// A chainable ArgList for table rows: Items().int32(1).int64(5).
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
    Items &int16s(const QList<qint16> &value) { m_args.addInt16Vector(value); return *this; }
    Items &int64s(const QList<qint64> &value) { m_args.addInt64Vector(value); return *this; }

    operator ArgList() const { return m_args; }
    const ArgList &args() const { return m_args; }

private:
    ArgList m_args;
};

// Marks the place of the standard "Wrong args:" line of the row's own list in the expected log lines.
inline const QString wrongArgs = QStringLiteral("<wrong args of the row's list>");

struct ItemListReadCase
{
    std::string name;
    // The class's fromArgs, giving the text form of the message read.
    std::function<QString(const ArgList &)> readText;
    ArgList args;
    QString expectedText;
    QStringList expectedCriticalLogs;
};

inline void PrintTo(const ItemListReadCase &row, std::ostream *out)
{
    *out << row.name;
}

template<class T>
QString readAsText(const ArgList &args)
{
    return T::fromArgs(args).toString();
}
