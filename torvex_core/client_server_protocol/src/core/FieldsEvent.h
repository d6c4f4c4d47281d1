#pragma once

#include "core/FieldsHolder.h"
#include "core/MessageClassName.h"
#include "core/NetworkMessage.h"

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
class FieldsEvent : public FieldsHolder<NetworkMessage, Fields...>
{
    using Holder = FieldsHolder<NetworkMessage, Fields...>;

public:
    FieldsEvent()
        : Holder(Holder::FieldItems::nullValues(Derived::form), messageType, true)
    {
    }

    explicit FieldsEvent(Fields... fields)
        : Holder(typename Holder::Values(std::move(fields)...), messageType, false)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        typename Holder::Values fields = Holder::FieldItems::readStartValues(Derived::form);
        if (!Holder::FieldItems::template readOrLog<Derived>(args, 0, {}, &fields))
            return Derived();
        return std::apply([](auto &...values) { return Derived(std::move(values)...); }, fields);
    }

    ArgList toArgs() const override { return this->withFields(ArgList(), Derived::form); }

    QString toString() const override
    {
        return this->textWithFields(this->formDebugStringBuilder(toStringFunctionOf(typeid(Derived)), Derived::form),
                                    Derived::form);
    }
};

} // namespace client_server_protocol
