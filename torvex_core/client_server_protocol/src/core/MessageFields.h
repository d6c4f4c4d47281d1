#pragma once

#include "core/MessageClassName.h"
#include "core/MessageFieldItem.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <QList>
#include <QStringList>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>

namespace client_server_protocol {

// Indexes of list items, for the options of a form; holds up to four.
struct ItemIndexes
{
    constexpr ItemIndexes() = default;
    constexpr ItemIndexes(std::initializer_list<int> indexes)
    {
        for (const int index : indexes)
            values[count++] = index;
    }

    QList<int> toList() const { return QList<int>(values.begin(), values.begin() + count); }

    constexpr bool contains(int index) const
    {
        for (qsizetype i = 0; i < count; ++i) {
            if (values[i] == index)
                return true;
        }
        return false;
    }

    std::array<int, 4> values{};
    qsizetype count = 0;
};

// How a class built on plain fields prints itself and reads its list; each class declares one as
// `static constexpr form`, naming the options it sets:
//     static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_isRoomPinned"}, .lastFieldOnlyAsLastItem = true};
template<std::size_t fieldCount>
struct FieldsForm
{
    // The debug text's names of the fields, in field order.
    std::array<const char *, fieldCount> labels;
    bool printsRequestId = false;
    // The head prints as "isNull()" (and a request's "requestId()"), so that a null message still prints every
    // member.
    bool printsMembersWhenNull = false;
    // The last field is read only when the list ends right after it; any other count leaves lastFieldDefault.
    bool lastFieldOnlyAsLastItem = false;
    // The last field may be left out of the list; when there, it must read.
    bool lastFieldOptional = false;
    // The value of an integer last field that the list leaves out; other fields keep their null value.
    qint64 lastFieldDefault = 0;
    // The list items that the "Wrong args:" line shows by type and length alone (passwords, codes, keys).
    ItemIndexes secretItems = {};
    // The value of every integer field in a null message (-1 where 0 is a valid id).
    qint64 nullInteger = 0;
    // The byte array fields that the debug text prints as hex (opaque ids) rather than as their length.
    ItemIndexes hexFields = {};
    // The string and id list fields that the debug text prints as their length (tokens, long lists); string
    // lists always print so.
    ItemIndexes sizeFields = {};
    // The id list fields that the debug text prints as "[12,15]", without the blanks of the builder's vectors.
    ItemIndexes compactListFields = {};
    // A reply without an error item still prints its (always empty) error after the request id.
    bool printsError = false;
    // A reply whose error item is always written empty and read as any byte array, then dropped: its error is
    // NoError.
    bool dropsErrorItem = false;
    // A reply that may refuse its request before any handler runs has an error reply (request id and error),
    // whose error stays in memory: no error item travels.
    bool hasErrorReply = false;
    // The fields from this index on may be left out from the end of the list (those there must read); -1 for
    // none. An integer field left out takes leftOutInteger, any other its null value.
    int optionalFieldsFrom = -1;
    qint64 leftOutInteger = 0;
};

// The plain fields of a message, each an item of its own after the head (items per ItemCodec): read from
// consecutive indexes, written and printed in field order. Shared by FieldsRequest and FieldsEvent.
template<class... Fields>
class MessageFields
{
public:
    using Values = std::tuple<Fields...>;

    template<class Form>
    static Values nullValues(const Form &form)
    {
        return Values(nullValue<Fields>(form)...);
    }

    // The null values, with the form's default for a last field that the list may leave out.
    template<class Form>
    static Values readStartValues(const Form &form)
    {
        Values values = nullValues(form);
        using Last = std::tuple_element_t<lastIndex, Values>;
        if constexpr (std::is_integral_v<Last> && !std::is_same_v<Last, bool>) {
            if (form.lastFieldOnlyAsLastItem || form.lastFieldOptional)
                std::get<lastIndex>(values) = Last(form.lastFieldDefault);
        }
        return values;
    }

    // False, with *values partly filled, when an item is missing or mistyped.
    template<class Form>
    static bool read(const ArgList &args, qint64 firstIndex, const Form &form, Values *values)
    {
        return readAll(args, firstIndex, form, values, std::index_sequence_for<Fields...>());
    }

    // The message that a list of the request id and the fields gives, or the null message after "Wrong args:".
    template<class Derived>
    static Derived readAfterRequestId(const ArgList &args)
    {
        qint32 requestId = 0;
        Values fields = readStartValues(Derived::form);
        if (!args.getInt32(0, &requestId) || !read(args, 1, Derived::form, &fields)) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived)))
                .log(args, Derived::form.secretItems.toList());
            return Derived();
        }
        return std::apply([requestId](auto &...values) { return Derived(requestId, std::move(values)...); }, fields);
    }

    static void add(ArgList &args, const Values &values)
    {
        std::apply([&args](const auto &...value) { (ItemCodec<Fields>::add(args, value), ...); }, values);
    }

    template<class Form>
    static void print(DebugStringBuilder &builder, const Form &form, const Values &values)
    {
        printAll(builder, form, values, std::index_sequence_for<Fields...>());
    }

private:
    static constexpr std::size_t lastIndex = sizeof...(Fields) - 1;

    template<class T, class Form>
    static T nullValue(const Form &form)
    {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
            return T(form.nullInteger);
        else
            return MessageFieldItem::nullValue<T>();
    }

    template<class Form, std::size_t... indexes>
    static bool readAll(const ArgList &args, qint64 firstIndex, const Form &form, Values *values,
                        std::index_sequence<indexes...>)
    {
        return (readOne<indexes>(args, firstIndex, form, &std::get<indexes>(*values)) && ...);
    }

    template<std::size_t index, class Form, class T>
    static bool readOne(const ArgList &args, qint64 firstIndex, const Form &form, T *out)
    {
        const qint64 itemIndex = firstIndex + qint64(index);
        if (index == lastIndex && form.lastFieldOnlyAsLastItem && args.count() != itemIndex + 1)
            return true;
        if (index == lastIndex && form.lastFieldOptional && args.count() <= itemIndex)
            return true;
        if (form.optionalFieldsFrom >= 0 && int(index) >= form.optionalFieldsFrom && args.count() <= itemIndex) {
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
                *out = T(form.leftOutInteger);
            return true;
        }
        return ItemCodec<T>::get(args, itemIndex, out);
    }

    template<class Form, std::size_t... indexes>
    static void printAll(DebugStringBuilder &builder, const Form &form, const Values &values,
                         std::index_sequence<indexes...>)
    {
        (printOne(builder, form, indexes, std::get<indexes>(values)), ...);
    }

    template<class Form, class T>
    static void printOne(DebugStringBuilder &builder, const Form &form, std::size_t index, const T &value)
    {
        const char *label = form.labels[index];
        if constexpr (std::is_same_v<T, QStringList>) {
            MessageFieldItem::print(builder, label, qint64(value.size()));
        } else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QList<qint64>>) {
            if (form.sizeFields.contains(int(index))) {
                MessageFieldItem::print(builder, label, qint64(value.size()));
                return;
            }
            if constexpr (std::is_same_v<T, QList<qint64>>) {
                if (form.compactListFields.contains(int(index))) {
                    MessageFieldItem::printCompact(builder, label, value);
                    return;
                }
            }
            MessageFieldItem::print(builder, label, value);
        } else if constexpr (std::is_same_v<T, QByteArray>) {
            if (form.hexFields.contains(int(index)))
                MessageFieldItem::printHex(builder, label, value);
            else
                MessageFieldItem::print(builder, label, value);
        } else if constexpr (requires { MessageFieldItem::print(builder, label, value); }) {
            MessageFieldItem::print(builder, label, value);
        } else {
            // Lists of records print as their length.
            MessageFieldItem::print(builder, label, qint64(value.size()));
        }
    }
};

} // namespace client_server_protocol
