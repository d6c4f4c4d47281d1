#pragma once

#include "core/MessageClassName.h"
#include "core/Request.h"
#include "core/WrongArgsLog.h"
#include "core/MessageFieldItem.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

namespace client_server_protocol {

// How a FieldsRequest class prints itself and reads its list; each class declares one as `static constexpr form`.
template<std::size_t fieldCount>
struct FieldsRequestForm
{
    // The debug text's names of the fields, in field order.
    std::array<const char *, fieldCount> labels;
    bool printsRequestId = false;
    // The last field is read only when the list ends right after it; any other count leaves its null value.
    bool lastFieldOnlyAsLastItem = false;
};

// The base of the requests whose fields are plain items after the request id, each read from its own index and
// written in field order (types per MessageFieldItem). A class names itself, its type and its field types,
// declares its form and gives its fields their names:
//
//     class SetRoomPinnedRequest final
//         : public FieldsRequest<SetRoomPinnedRequest, NetworkMessageType::SetRoomPinnedRequest, qint64, bool>
//     {
//     public:
//         using FieldsRequest::FieldsRequest;
//         static constexpr FieldsRequestForm<2> form{{"m_roomId", "m_isRoomPinned"}, false, true};
//         qint64 roomId() const { return field<0>(); }
//         bool isRoomPinned() const { return field<1>(); }
//     };
//
// A list whose request id or a field does not read logs "Wrong args:" with the list and gives the null request.
template<class Derived, NetworkMessageType::Value messageType, class... Fields>
class FieldsRequest : public Request
{
public:
    FieldsRequest()
        : Request(messageType)
        , m_fields(MessageFieldItem::nullValue<Fields>()...)
    {
    }

    explicit FieldsRequest(qint32 requestId, Fields... fields)
        : Request(messageType, requestId)
        , m_fields(std::move(fields)...)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        qint32 requestId = 0;
        std::tuple<Fields...> fields(MessageFieldItem::nullValue<Fields>()...);
        if (!args.getInt32(0, &requestId) || !readFields(args, fields, std::index_sequence_for<Fields...>())) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return std::apply([requestId](auto &...values) { return Derived(requestId, std::move(values)...); }, fields);
    }

    ArgList toArgs() const override
    {
        ArgList args = headArgs();
        std::apply([&args](const auto &...values) { (MessageFieldItem::add(args, values), ...); }, m_fields);
        return args;
    }

    QString toString() const override
    {
        const char *function = toStringFunctionOf(typeid(Derived));
        DebugStringBuilder builder = Derived::form.printsRequestId ? Request::debugStringBuilder(function)
                                                                    : NetworkMessage::debugStringBuilder(function);
        printFields(builder, std::index_sequence_for<Fields...>());
        return builder.toString();
    }

protected:
    template<std::size_t index>
    const auto &field() const
    {
        return std::get<index>(m_fields);
    }

private:
    static constexpr std::size_t lastIndex = sizeof...(Fields) - 1;

    template<std::size_t... indexes>
    static bool readFields(const ArgList &args, std::tuple<Fields...> &fields, std::index_sequence<indexes...>)
    {
        return (readField<indexes>(args, &std::get<indexes>(fields)) && ...);
    }

    template<std::size_t index, class T>
    static bool readField(const ArgList &args, T *out)
    {
        constexpr qint64 itemIndex = qint64(index) + 1;
        if (index == lastIndex && Derived::form.lastFieldOnlyAsLastItem && args.count() != itemIndex + 1)
            return true;
        return MessageFieldItem::get(args, itemIndex, out);
    }

    template<std::size_t... indexes>
    void printFields(DebugStringBuilder &builder, std::index_sequence<indexes...>) const
    {
        (MessageFieldItem::print(builder, Derived::form.labels[indexes], std::get<indexes>(m_fields)), ...);
    }

    std::tuple<Fields...> m_fields;
};

} // namespace client_server_protocol
