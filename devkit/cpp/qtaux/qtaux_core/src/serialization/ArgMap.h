#pragma once

#include "serialization/ArgList.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// Typed values under 16-bit keys, each kept as a one-item ArgList. The byte form is one ArgList of
// (Int16 key, ByteArray value list) pairs in ascending key order; readers take the keys they know, and a
// missing or mistyped value reads as the caller's default.
class ArgMap
{
public:
    ArgMap() = default;

    void insertBool(qint16 key, bool value);
    void insertInt8(qint16 key, qint8 value);
    void insertInt32(qint16 key, qint32 value);
    void insertInt64(qint16 key, qint64 value);
    void insertInt64Vector(qint16 key, const QVector<qint64> &value);
    void insertByteArray(qint16 key, const QByteArray &value);
    void insertString(qint16 key, const QString &value);
    void insertStringList(qint16 key, const QStringList &value);

    // True only when the key is present and holds exactly the getter's type; *out is unchanged otherwise.
    bool getBool(qint16 key, bool *out) const;
    bool getInt8(qint16 key, qint8 *out) const;
    bool getInt32(qint16 key, qint32 *out) const;
    bool getInt64(qint16 key, qint64 *out) const;
    bool getInt64Vector(qint16 key, QVector<qint64> *out) const;
    bool getByteArray(qint16 key, QByteArray *out) const;
    bool getString(qint16 key, QString *out) const;
    bool getStringList(qint16 key, QStringList *out) const;

    bool boolValue(qint16 key, bool defaultValue) const;
    qint8 int8Value(qint16 key, qint8 defaultValue) const;
    qint32 int32Value(qint16 key, qint32 defaultValue) const;
    qint64 int64Value(qint16 key, qint64 defaultValue) const;
    QVector<qint64> int64VectorValue(qint16 key, const QVector<qint64> &defaultValue) const;
    QByteArray byteArrayValue(qint16 key, const QByteArray &defaultValue) const;
    QString stringValue(qint16 key, const QString &defaultValue) const;
    QStringList stringListValue(qint16 key, const QStringList &defaultValue) const;

    QByteArray toByteArray() const;
    // Replaces *out's entries when the bytes are a valid map (the last pair of a repeated key wins);
    // otherwise returns false with *out unchanged. Logs nothing: callers decide.
    static bool fromByteArray(const QByteArray &bytes, ArgMap *out);

    bool operator==(const ArgMap &other) const { return m_entries == other.m_entries; }

private:
    template <typename T>
    void insert(qint16 key, void (ArgList::*adder)(T), T value);
    template <typename T>
    bool get(qint16 key, bool (ArgList::*getter)(qint64, T *) const, T *out) const;
    template <typename T>
    T value(qint16 key, bool (ArgList::*getter)(qint64, T *) const, const T &defaultValue) const;

    QMap<qint16, ArgList> m_entries;
};
