#pragma once

#include "core/MessageFieldItem.h"
#include "prime/CallerLocation.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"
#include "serialization/ItemCodec.h"

#include <QByteArray>
#include <QDebug>
#include <QMessageLogger>
#include <QString>
#include <QVector>

#include <concepts>
#include <tuple>
#include <type_traits>

namespace client_server_protocol_impl {

// How an entity form reads one field with the sequential reader: as the plain item of its own type, as the
// number its enumeration's codec names, or as the bytes of its own byte form.
template <typename T>
struct EntityFormItem
{
    using Raw = T;

    static T read(ArgReader &reader)
    {
        if constexpr (std::is_same_v<T, bool>)
            return reader.readBool();
        else if constexpr (std::is_same_v<T, qint8>)
            return reader.readInt8();
        else if constexpr (std::is_same_v<T, qint16>)
            return reader.readInt16();
        else if constexpr (std::is_same_v<T, quint32>)
            return reader.readUInt32();
        else if constexpr (std::is_same_v<T, qint64>)
            return reader.readInt64();
        else if constexpr (std::is_same_v<T, QVector<qint64>>)
            return reader.readInt64Vector();
        else if constexpr (std::is_same_v<T, QByteArray>)
            return reader.readByteArray();
        else {
            static_assert(std::is_same_v<T, QString>, "no sequential read for this item type");
            return reader.readString();
        }
    }
    static const T &convert(const T &raw) { return raw; }
};

template <typename T>
    requires requires { typename ItemCodec<T>::NumberType; }
struct EntityFormItem<T>
{
    using Raw = typename ItemCodec<T>::NumberType;

    static Raw read(ArgReader &reader) { return EntityFormItem<Raw>::read(reader); }
    static T convert(Raw raw) { return T::fromInt(raw); }
};

template <typename T>
    requires requires(const QByteArray &bytes) {
        { T::fromByteArray(bytes) } -> std::same_as<T>;
    }
struct EntityFormItem<T>
{
    using Raw = QByteArray;

    static QByteArray read(ArgReader &reader) { return reader.readByteArray(); }
    static T convert(const QByteArray &raw) { return T::fromByteArray(raw); }
};

// Whether a reader of an entity form logs its failure or leaves the report to its caller.
enum class EntityFormFailureLog
{
    Critical,
    None,
};

// The entity form that the entity serialisers share: an ArgList of the entity's fields, in the order of the
// entity's constructor parameters, each as the item its ItemCodec names; the null entity is zero bytes both ways.
// Included only by the serialisers' sources.
template <typename Entity, typename... Fields>
class EntityForm
{
public:
    // The fields come in the order of the form; none is written for the null entity.
    static QByteArray write(const Entity &entity, const Fields &...fields)
    {
        if (entity.isNull())
            return {};
        ArgList args;
        (ItemCodec<Fields>::add(args, fields), ...);
        return args.toByteArray();
    }

    // False, with *entity untouched, when the bytes do not fit; the reader's first error is logged from the
    // caller's location. Enumerations and nested byte forms are converted only once every item has been read,
    // so that a failed read logs that one line and nothing else.
    static bool read(const QByteArray &bytes, Entity *entity,
                     EntityFormFailureLog failureLog = EntityFormFailureLog::Critical,
                     CallerLocation location = CallerLocation::current())
    {
        if (bytes.isEmpty()) {
            *entity = Entity();
            return true;
        }
        ArgReader reader(bytes);
        // Braced initialisation reads the items left to right.
        const std::tuple<typename EntityFormItem<Fields>::Raw...> items{EntityFormItem<Fields>::read(reader)...};
        if (reader.hasError()) {
            if (failureLog == EntityFormFailureLog::Critical)
                QMessageLogger(location.file_name(), int(location.line()), location.function_name()).critical()
                    << reader.errorText();
            return false;
        }
        *entity = std::apply([](const auto &...raw) { return Entity(EntityFormItem<Fields>::convert(raw)...); },
                             items);
        return true;
    }
};

} // namespace client_server_protocol_impl
