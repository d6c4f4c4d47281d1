#pragma once

#include "prime/EnumerationValue.h"
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <type_traits>

// How a value of type T travels as one item of an ArgList (added at the end, read at an index) and, where the
// ArgMap has the item type, of an ArgMap (under a key). Every reader of list and map items goes through here,
// so that a type is written the same way everywhere. A getter leaves *out alone when the item is missing or of
// another type. Value classes of other libraries add their own specialisations.
template <typename T>
struct ItemCodec;

// The codec of a type that ArgList (and perhaps ArgMap) has members for. Whether the map members exist is asked of
// their type: comparing a member pointer with nullptr is no constant expression under UBSan.
template <typename T, auto listAdd, auto listGet, auto mapInsert = nullptr, auto mapGet = nullptr>
struct BasicItemCodec
{
    static void add(ArgList &args, const T &value) { (args.*listAdd)(value); }
    static bool get(const ArgList &args, qint64 index, T *out) { return (args.*listGet)(index, out); }

    static void insert(ArgMap &map, qint16 key, const T &value)
        requires(!std::is_null_pointer_v<decltype(mapInsert)>)
    {
        (map.*mapInsert)(key, value);
    }
    static bool get(const ArgMap &map, qint16 key, T *out)
        requires(!std::is_null_pointer_v<decltype(mapGet)>)
    {
        return (map.*mapGet)(key, out);
    }
};

// Every enumeration class as an integer item of its stored number; a number outside the table is no failure:
// fromInt logs it and substitutes its fallback.
template <typename Enumeration>
    requires std::is_base_of_v<EnumerationValue<Enumeration, typename Enumeration::NumberType>, Enumeration>
struct ItemCodec<Enumeration>
{
    using NumberType = typename Enumeration::NumberType;

    static void add(ArgList &args, const Enumeration &value)
    {
        ItemCodec<NumberType>::add(args, NumberType(value.toInt()));
    }
    static bool get(const ArgList &args, qint64 index, Enumeration *out) { return getFrom(args, index, out); }

    static void insert(ArgMap &map, qint16 key, const Enumeration &value)
    {
        ItemCodec<NumberType>::insert(map, key, NumberType(value.toInt()));
    }
    static bool get(const ArgMap &map, qint16 key, Enumeration *out) { return getFrom(map, key, out); }

private:
    template <typename Container, typename Position>
    static bool getFrom(const Container &container, Position position, Enumeration *out)
    {
        NumberType number = 0;
        if (!ItemCodec<NumberType>::get(container, position, &number))
            return false;
        *out = Enumeration::fromInt(number);
        return true;
    }
};

// A value class as a ByteArray item of its own byte form. A class whose fromByteArray reports failure fails the
// read on bytes that do not decode; one whose fromByteArray always gives a value (after its own log line) never
// does.
template <typename T>
struct ByteFormItemCodec
{
    static void add(ArgList &args, const T &value) { args.addByteArray(value.toByteArray()); }
    static bool get(const ArgList &args, qint64 index, T *out)
    {
        QByteArray bytes;
        return args.getByteArray(index, &bytes) && decode(bytes, out);
    }

    static void insert(ArgMap &map, qint16 key, const T &value) { map.insertByteArray(key, value.toByteArray()); }
    static bool get(const ArgMap &map, qint16 key, T *out)
    {
        QByteArray bytes;
        return map.getByteArray(key, &bytes) && decode(bytes, out);
    }

private:
    static bool decode(const QByteArray &bytes, T *out)
    {
        if constexpr (requires(T decoded) { T::fromByteArray(bytes, &decoded); }) {
            T decoded;
            if (!T::fromByteArray(bytes, &decoded))
                return false;
            *out = decoded;
        } else {
            *out = T::fromByteArray(bytes);
        }
        return true;
    }
};

// A value as a ByteArray item of the byte form its Serializer writes and reads (static toByteArray(const T &) and
// bool fromByteArray(const QByteArray &, T *)); bytes that do not fit fail the read.
template <typename T, typename Serializer>
struct SerializedItemCodec
{
    static void add(ArgList &args, const T &value) { args.addByteArray(Serializer::toByteArray(value)); }
    static bool get(const ArgList &args, qint64 index, T *out)
    {
        QByteArray bytes;
        return args.getByteArray(index, &bytes) && Serializer::fromByteArray(bytes, out);
    }
};

template <>
struct ItemCodec<bool>
    : BasicItemCodec<bool, &ArgList::addBool, &ArgList::getBool, &ArgMap::insertBool, &ArgMap::getBool>
{
};

template <>
struct ItemCodec<qint8>
    : BasicItemCodec<qint8, &ArgList::addInt8, &ArgList::getInt8, &ArgMap::insertInt8, &ArgMap::getInt8>
{
};

template <>
struct ItemCodec<qint16> : BasicItemCodec<qint16, &ArgList::addInt16, &ArgList::getInt16>
{
};

template <>
struct ItemCodec<quint16> : BasicItemCodec<quint16, &ArgList::addUInt16, &ArgList::getUInt16>
{
};

template <>
struct ItemCodec<qint32>
    : BasicItemCodec<qint32, &ArgList::addInt32, &ArgList::getInt32, &ArgMap::insertInt32, &ArgMap::getInt32>
{
};

template <>
struct ItemCodec<quint32> : BasicItemCodec<quint32, &ArgList::addUInt32, &ArgList::getUInt32>
{
};

template <>
struct ItemCodec<qint64>
    : BasicItemCodec<qint64, &ArgList::addInt64, &ArgList::getInt64, &ArgMap::insertInt64, &ArgMap::getInt64>
{
};

template <>
struct ItemCodec<double> : BasicItemCodec<double, &ArgList::addDouble, &ArgList::getDouble>
{
};

template <>
struct ItemCodec<QVector<qint16>>
    : BasicItemCodec<QVector<qint16>, &ArgList::addInt16Vector, &ArgList::getInt16Vector>
{
};

template <>
struct ItemCodec<QVector<qint64>>
    : BasicItemCodec<QVector<qint64>, &ArgList::addInt64Vector, &ArgList::getInt64Vector, &ArgMap::insertInt64Vector,
                     &ArgMap::getInt64Vector>
{
};

template <>
struct ItemCodec<QByteArray> : BasicItemCodec<QByteArray, &ArgList::addByteArray, &ArgList::getByteArray,
                                              &ArgMap::insertByteArray, &ArgMap::getByteArray>
{
};

template <>
struct ItemCodec<QString>
    : BasicItemCodec<QString, &ArgList::addString, &ArgList::getString, &ArgMap::insertString, &ArgMap::getString>
{
};

template <>
struct ItemCodec<QStringList> : BasicItemCodec<QStringList, &ArgList::addStringList, &ArgList::getStringList,
                                               &ArgMap::insertStringList, &ArgMap::getStringList>
{
};
