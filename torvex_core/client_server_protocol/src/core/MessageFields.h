#pragma once

#include "core/MessageFieldItem.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

namespace client_server_protocol {

// How a class built on plain fields prints itself and reads its list; each class declares one as
// `static constexpr form`.
template<std::size_t fieldCount>
struct FieldsForm
{
    // The debug text's names of the fields, in field order.
    std::array<const char *, fieldCount> labels;
    bool printsRequestId = false;
    // The last field is read only when the list ends right after it; any other count leaves its null value.
    bool lastFieldOnlyAsLastItem = false;
};

// The plain fields of a message, each an item of its own after the head (types per MessageFieldItem): read from
// consecutive indexes, written and printed in field order. Shared by FieldsRequest and FieldsEvent.
template<class... Fields>
class MessageFields
{
public:
    using Values = std::tuple<Fields...>;

    static Values nullValues() { return Values(MessageFieldItem::nullValue<Fields>()...); }

    // False, with *values partly filled, when an item is missing or mistyped.
    template<class Form>
    static bool read(const ArgList &args, qint64 firstIndex, const Form &form, Values *values)
    {
        return readAll(args, firstIndex, form, values, std::index_sequence_for<Fields...>());
    }

    static void add(ArgList &args, const Values &values)
    {
        std::apply([&args](const auto &...value) { (MessageFieldItem::add(args, value), ...); }, values);
    }

    template<class Form>
    static void print(DebugStringBuilder &builder, const Form &form, const Values &values)
    {
        printAll(builder, form, values, std::index_sequence_for<Fields...>());
    }

private:
    static constexpr std::size_t lastIndex = sizeof...(Fields) - 1;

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
        return MessageFieldItem::get(args, itemIndex, out);
    }

    template<class Form, std::size_t... indexes>
    static void printAll(DebugStringBuilder &builder, const Form &form, const Values &values,
                         std::index_sequence<indexes...>)
    {
        (MessageFieldItem::print(builder, form.labels[indexes], std::get<indexes>(values)), ...);
    }
};

} // namespace client_server_protocol
