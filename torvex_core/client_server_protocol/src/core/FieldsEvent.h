#pragma once

#include "core/MessageClassName.h"
#include "core/MessageFields.h"
#include "core/NetworkMessage.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"

#include <tuple>
#include <utility>

namespace client_server_protocol {

// The base of the events (and broadcasts and commands) whose fields are plain items, each read from its own
// index from the first on and written in field order (types per MessageFieldItem). A class names itself, its
// type and its field types, declares its form and gives its fields their names:
//
//     class NudgeEvent final : public FieldsEvent<NudgeEvent, NetworkMessageType::NudgeEvent, qint64, qint64>
//     {
//     public:
//         using FieldsEvent::FieldsEvent;
//         static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_senderUserId"}};
//         qint64 roomId() const { return field<0>(); }
//         qint64 senderUserId() const { return field<1>(); }
//     };
//
// A list whose field does not read logs "Wrong args:" with the list and gives the null event; further items are
// ignored.
template<class Derived, NetworkMessageType::Value messageType, class... Fields>
class FieldsEvent : public NetworkMessage
{
public:
    FieldsEvent()
        : NetworkMessage(messageType, true)
        , m_fields(FieldItems::nullValues(Derived::form))
    {
    }

    explicit FieldsEvent(Fields... fields)
        : NetworkMessage(messageType, false)
        , m_fields(std::move(fields)...)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        typename FieldItems::Values fields = FieldItems::readStartValues(Derived::form);
        if (!FieldItems::read(args, 0, Derived::form, &fields)) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived)))
                .log(args, Derived::form.secretItems.toList());
            return Derived();
        }
        return std::apply([](auto &...values) { return Derived(std::move(values)...); }, fields);
    }

    ArgList toArgs() const override
    {
        ArgList args;
        FieldItems::add(args, m_fields);
        return args;
    }

    QString toString() const override
    {
        DebugStringBuilder builder = headDebugStringBuilder(toStringFunctionOf(typeid(Derived)));
        FieldItems::print(builder, Derived::form, m_fields);
        return builder.toString();
    }

protected:
    template<std::size_t index>
    const auto &field() const
    {
        return std::get<index>(m_fields);
    }

private:
    using FieldItems = MessageFields<Fields...>;

    DebugStringBuilder headDebugStringBuilder(const char *function) const
    {
        if (Derived::form.printsMembersWhenNull) {
            DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(function)));
            builder.addBool(QStringLiteral("isNull()"), isNull());
            return builder;
        }
        return debugStringBuilder(function);
    }

    typename FieldItems::Values m_fields;
};

} // namespace client_server_protocol
