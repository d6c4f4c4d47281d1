#pragma once

#include "core/MessageClassName.h"
#include "core/MessageFieldItem.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <typeinfo>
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
    // The value of an integer or flag last field that the list leaves out; other fields keep their null value.
    qint64 lastFieldDefault = 0;
    // The list items that the "Wrong args:" line shows by type and length alone (passwords, codes, keys).
    ItemIndexes secretItems = {};
    // The value of every integer field in a null message (-1 where 0 is a valid id).
    qint64 nullInteger = 0;
    // The byte array fields that the debug text prints as hex (opaque ids) rather than as their length.
    ItemIndexes hexFields = {};
    // The string and id list fields that the debug text prints as their length (tokens, long lists); string
    // lists and lists of records without a text of their own always print so.
    ItemIndexes sizeFields = {};
    // The id list fields that the debug text prints as "[12,15]", without the blanks of the builder's vectors.
    ItemIndexes compactListFields = {};
    // The order in which the debug text prints the fields, where it differs from the wire's.
    ItemIndexes printOrder = {};
    // The fields that the debug text leaves out (a password).
    ItemIndexes hiddenFields = {};
    // The byte array fields that the debug text prints as "QByteArray[size=N]".
    ItemIndexes typedSizeFields = {};
    // The id list fields that the debug text prints as "{12,15}".
    ItemIndexes bracedListFields = {};
    // The head prints no null flag at all, so that a null message prints its fields like any other.
    bool printsNullFlag = true;
    // The names that the head gives the null flag (where printsMembersWhenNull) and the request id.
    const char *nullFlagLabel = "isNull()";
    const char *requestIdLabel = "requestId()";
    // The byte form fields whose value must not decode to the null one: such bytes make the list wrong.
    ItemIndexes mustDecodeFields = {};
    // The byte form fields whose bytes must be a map, for records whose own reader takes damage as empty.
    ItemIndexes mapBytesFields = {};
    // The byte form fields that decode from empty bytes when their item does not read, so that the record's
    // own log line comes before the refusal.
    ItemIndexes decodedWhenMissing = {};
    // The byte form fields decode only once every item has read, so that a list refused for another item logs
    // no line of the record's reader.
    bool decodesLast = false;
    // The fields from the first of these indexes on may be left out, in groups that start at them: a group is read
    // only when the list holds all its items, and is ignored otherwise.
    ItemIndexes optionalGroups = {};
    // A missing or mistyped last item is no failure: the field keeps its null value.
    bool lastFieldTolerated = false;
    // The last field is left out of the list while it holds lastFieldDefault.
    bool lastFieldWrittenOnlyWhenSet = false;
    // A refusal logs the sequential reader's error text ("Cannot read qint64 by index 2") instead of the list.
    bool logsReaderError = false;
    // No list is refused: the reading stops at the first item that does not read, without a log line, and the
    // rest keep their null values.
    bool neverRefuses = false;
    // A reply without an error item still prints its (always empty) error after the request id.
    bool printsError = false;
    // A reply whose error item is always written empty and read as any byte array, then dropped: its error is
    // NoError.
    bool dropsErrorItem = false;
    // A reply that may refuse its request before any handler runs has an error reply (request id and error),
    // whose error stays in memory: no error item travels.
    bool hasErrorReply = false;
    // The fields from this index on may be left out from the end of the list (those there must read); -1 for
    // none. An integer field left out takes leftOutInteger, a field whose codec has a leftOutValue() takes that,
    // any other its null value.
    int optionalFieldsFrom = -1;
    qint64 leftOutInteger = 0;
    // The integer fields that travel as a bool item, true exactly for 1 (a direction code); written only, so a
    // form with them has no reader.
    ItemIndexes flagFields = {};
    // The fields that read as their null value when what arrived is not valid (a blank host or port 0).
    ItemIndexes nullUnlessValidFields = {};
    // False for a request that only the server builds: it has no reader, so peers cannot send it.
    bool hasReader = true;
};

// The plain fields of a message, each an item of its own (or the few that its ItemCodec names) after the head:
// read from consecutive indexes, written in field order and printed in the form's order. Shared by the templates of
// requests, events and responses.
template<class... Fields>
class MessageFields
{
public:
    using Values = std::tuple<Fields...>;

    // The first item that did not read, as the sequential reader names it.
    struct ReadFailure
    {
        qint64 itemIndex = -1;
        const char *typeName = nullptr;

        bool happened() const { return typeName != nullptr; }
    };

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
        if constexpr (std::is_integral_v<Last>) {
            if (form.lastFieldOnlyAsLastItem || form.lastFieldOptional || form.optionalGroups.count > 0)
                std::get<lastIndex>(values) = Last(form.lastFieldDefault);
        }
        if (form.optionalFieldsFrom >= 0)
            setLeftOutValues(form, &values, std::index_sequence_for<Fields...>());
        return values;
    }

    // False, with *values partly filled, when an item is missing or mistyped.
    template<class Form>
    static bool read(const ArgList &args, qint64 firstIndex, const Form &form, Values *values)
    {
        ReadFailure failure;
        readAll(args, firstIndex, form, values, &failure, std::index_sequence_for<Fields...>());
        return !failure.happened();
    }

    // Reads the fields from firstIndex on after a head that gave headFailure; false, after the form's log line,
    // when the list is refused.
    template<class Derived>
    static bool readOrLog(const ArgList &args, qint64 firstIndex, ReadFailure headFailure, Values *values)
    {
        const auto &form = Derived::form;
        static_assert(Derived::form.flagFields.count == 0, "flag fields are written only");
        ReadFailure failure = headFailure;
        readAll(args, firstIndex, form, values, &failure, std::index_sequence_for<Fields...>());
        if (!failure.happened() || form.neverRefuses)
            return true;
        const WrongArgsLog log(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived)));
        if (form.logsReaderError)
            log.logReadError(failure.itemIndex, failure.typeName);
        else
            log.log(args, form.secretItems.toList());
        return false;
    }

    // The message that a list of the request id and the fields gives, or the null message after the form's log
    // line.
    template<class Derived>
    static Derived readAfterRequestId(const ArgList &args)
    {
        qint32 requestId = 0;
        ReadFailure headFailure;
        if (!ItemCodec<qint32>::get(args, 0, &requestId))
            headFailure = {0, MessageFieldItem::readerTypeName<qint32>()};
        Values fields = readStartValues(Derived::form);
        if (!readOrLog<Derived>(args, 1, headFailure, &fields))
            return Derived();
        return std::apply([requestId](auto &...values) { return Derived(requestId, std::move(values)...); }, fields);
    }

    static void add(ArgList &args, const Values &values) { add(args, FieldsForm<sizeof...(Fields)>{}, values); }

    template<class Form>
    static void add(ArgList &args, const Form &form, const Values &values)
    {
        std::apply(
            [&args, &form](const auto &...value) {
                std::size_t index = 0;
                (addOne(args, form, index++, value), ...);
            },
            values);
    }

    template<class Form>
    static void print(DebugStringBuilder &builder, const Form &form, const Values &values)
    {
        const bool inFieldOrder = form.printOrder.count == 0;
        const qsizetype count = inFieldOrder ? qsizetype(sizeof...(Fields)) : form.printOrder.count;
        for (qsizetype position = 0; position < count; ++position) {
            const int index = inFieldOrder ? int(position) : form.printOrder.values[position];
            if (!form.hiddenFields.contains(index))
                printAt(builder, form, values, std::size_t(index), std::index_sequence_for<Fields...>());
        }
    }

private:
    static constexpr std::size_t lastIndex = sizeof...(Fields) - 1;

    // The integer fields that the list may leave out start at the form's value for them, the others at their
    // codec's; a list that holds them overwrites it.
    template<class Form, std::size_t... indexes>
    static void setLeftOutValues(const Form &form, Values *values, std::index_sequence<indexes...>)
    {
        auto set = [&form](std::size_t index, auto *value) {
            using T = std::remove_pointer_t<decltype(value)>;
            if (int(index) < form.optionalFieldsFrom)
                return;
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
                *value = T(form.leftOutInteger);
            else if constexpr (requires { ItemCodec<T>::leftOutValue(); })
                *value = ItemCodec<T>::leftOutValue();
        };
        (set(indexes, &std::get<indexes>(*values)), ...);
    }

    // A value whose codec spreads it over several items (a summary of five) says how many.
    template<class T>
    static constexpr qint64 itemCountOf()
    {
        if constexpr (requires { ItemCodec<T>::itemCount; })
            return ItemCodec<T>::itemCount;
        else
            return 1;
    }

    // Where the field's first item sits after the first field's (the item count of all fields for index
    // sizeof...(Fields)).
    static constexpr qint64 itemOffsetOf(std::size_t index)
    {
        constexpr std::array<qint64, sizeof...(Fields)> counts{itemCountOf<Fields>()...};
        qint64 offset = 0;
        for (std::size_t i = 0; i < index; ++i)
            offset += counts[i];
        return offset;
    }

    template<class T, class Form>
    static T nullValue(const Form &form)
    {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
            return T(form.nullInteger);
        else
            return MessageFieldItem::nullValue<T>();
    }

    template<class Form, std::size_t... indexes>
    static void readAll(const ArgList &args, qint64 firstIndex, const Form &form, Values *values,
                        ReadFailure *failure, std::index_sequence<indexes...>)
    {
        (readOne<indexes>(args, firstIndex + itemOffsetOf(indexes), form, !form.decodesLast,
                          &std::get<indexes>(*values), failure),
         ...);
        if (form.decodesLast && !failure->happened())
            (decodeOne<indexes>(args, firstIndex + itemOffsetOf(indexes), form, &std::get<indexes>(*values), failure),
             ...);
    }

    // After the first failure the fields keep their values, but for those decoded from empty bytes. A byte form
    // field that does not decode yet only has its bytes checked.
    template<std::size_t index, class Form, class T>
    static void readOne(const ArgList &args, qint64 itemIndex, const Form &form, bool decodes, T *out,
                        ReadFailure *failure)
    {
        if (failure->happened()) {
            decodeIfMissing(form, index, out);
            return;
        }
        if (isLeftOut<index>(args, itemIndex, form) || readItem<index>(args, itemIndex, form, decodes, out))
            return;
        decodeIfMissing(form, index, out);
        if (!(index == lastIndex && form.lastFieldTolerated))
            *failure = failureAt<T>(args, itemIndex);
    }

    // A value over several items names the one of them that did not read.
    template<class T>
    static ReadFailure failureAt(const ArgList &args, qint64 itemIndex)
    {
        if constexpr (requires { ItemCodec<T>::failedItem(args, itemIndex); }) {
            const auto [offset, typeName] = ItemCodec<T>::failedItem(args, itemIndex);
            return {itemIndex + offset, typeName};
        } else {
            return {itemIndex, MessageFieldItem::readerTypeName<T>()};
        }
    }

    template<std::size_t index, class Form, class T>
    static void decodeOne(const ArgList &args, qint64 itemIndex, const Form &form, T *out, ReadFailure *failure)
    {
        if constexpr (isByteForm<T>) {
            if (!failure->happened() && !isLeftOut<index>(args, itemIndex, form)
                && !readItem<index>(args, itemIndex, form, true, out))
                *failure = {itemIndex, MessageFieldItem::readerTypeName<T>()};
        }
    }

    template<class T>
    static constexpr bool isByteForm = std::is_base_of_v<ByteFormItemCodec<T>, ItemCodec<T>>;

    // Whether the form lets the list leave the field out here.
    template<std::size_t index, class Form>
    static bool isLeftOut(const ArgList &args, qint64 itemIndex, const Form &form)
    {
        if (index == lastIndex
            && ((form.lastFieldOnlyAsLastItem && args.count() != itemIndex + 1)
                || (form.lastFieldOptional && args.count() <= itemIndex)))
            return true;
        if (form.optionalFieldsFrom >= 0 && int(index) >= form.optionalFieldsFrom && args.count() <= itemIndex)
            return true;
        return isInMissingGroup(args, index, itemIndex, form);
    }

    template<class Form>
    static bool isInMissingGroup(const ArgList &args, std::size_t index, qint64 itemIndex, const Form &form)
    {
        const ItemIndexes &groups = form.optionalGroups;
        if (groups.count == 0 || int(index) < groups.values[0])
            return false;
        std::size_t groupEnd = sizeof...(Fields);
        for (qsizetype i = 0; i < groups.count; ++i) {
            if (std::size_t(groups.values[i]) > index && std::size_t(groups.values[i]) < groupEnd)
                groupEnd = std::size_t(groups.values[i]);
        }
        const qint64 groupLastItem = itemIndex - itemOffsetOf(index) + itemOffsetOf(groupEnd) - 1;
        return args.count() <= groupLastItem;
    }

    template<std::size_t index, class Form, class T>
    static bool readItem(const ArgList &args, qint64 itemIndex, const Form &form, bool decodes, T *out)
    {
        if constexpr (isByteForm<T>) {
            QByteArray bytes;
            ArgMap map;
            if (form.mapBytesFields.contains(int(index))
                && !(ItemCodec<QByteArray>::get(args, itemIndex, &bytes) && ArgMap::fromByteArray(bytes, &map)))
                return false;
            if (!decodes)
                return ItemCodec<QByteArray>::get(args, itemIndex, &bytes);
        }
        if (!ItemCodec<T>::get(args, itemIndex, out))
            return false;
        if constexpr (requires { out->isValid(); }) {
            if (form.nullUnlessValidFields.contains(int(index)) && !out->isValid())
                *out = T();
        }
        return !decodesToNull(form, index, *out);
    }

    template<class Form, class T>
    static bool decodesToNull(const Form &form, std::size_t index, const T &value)
    {
        if constexpr (requires { value.isNull(); })
            return form.mustDecodeFields.contains(int(index)) && value.isNull();
        else
            return false;
    }

    template<class Form, class T>
    static void decodeIfMissing(const Form &form, std::size_t index, T *out)
    {
        if (!form.decodedWhenMissing.contains(int(index)))
            return;
        ArgList emptyBytes;
        emptyBytes.addByteArray(QByteArray());
        ItemCodec<T>::get(emptyBytes, 0, out);
    }

    template<class Form, class T>
    static void addOne(ArgList &args, const Form &form, std::size_t index, const T &value)
    {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            if (index == lastIndex && form.lastFieldWrittenOnlyWhenSet && value == T(form.lastFieldDefault))
                return;
            if (form.flagFields.contains(int(index)))
                return ItemCodec<bool>::add(args, value == 1);
        }
        ItemCodec<T>::add(args, value);
    }

    template<class Form, std::size_t... indexes>
    static void printAt(DebugStringBuilder &builder, const Form &form, const Values &values, std::size_t index,
                        std::index_sequence<indexes...>)
    {
        ((indexes == index ? printOne(builder, form, indexes, std::get<indexes>(values)) : void()), ...);
    }

    template<class Form, class T>
    static void printOne(DebugStringBuilder &builder, const Form &form, std::size_t index, const T &value)
    {
        const char *label = form.labels[index];
        const int field = int(index);
        if constexpr (requires { value.size(); }) {
            if (form.sizeFields.contains(field))
                return MessageFieldItem::print(builder, label, qint64(value.size()));
        }
        if constexpr (std::is_convertible_v<const T &, const QList<qint64> &>) {
            if (form.compactListFields.contains(field))
                return MessageFieldItem::printCompact(builder, label, value);
            if (form.bracedListFields.contains(field))
                return MessageFieldItem::printBraced(builder, label, value);
        }
        if constexpr (std::is_same_v<T, QByteArray>) {
            if (form.hexFields.contains(field))
                return MessageFieldItem::printHex(builder, label, value);
            if (form.typedSizeFields.contains(field))
                return MessageFieldItem::printTypedSize(builder, label, value);
        }
        if constexpr (requires { MessageFieldItem::print(builder, label, value); })
            MessageFieldItem::print(builder, label, value);
        else
            MessageFieldItem::print(builder, label, qint64(value.size()));
    }
};

} // namespace client_server_protocol
