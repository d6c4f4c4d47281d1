#pragma once

#include "core/FieldsHolder.h"
#include "core/MessageClassName.h"
#include "core/Response.h"
#include "core/WrongArgsLog.h"

#include <tuple>
#include <utility>

namespace client_server_protocol {

// The base of the answers that carry no error item: the request id, then plain items each read from its own
// index and written in field order (types per MessageFieldItem). Their error is always NoError. A class names
// itself, its type and its field types, declares its form and gives its fields their names:
//
//     class IsUserNameAvailableResponse final
//         : public FieldsReply<IsUserNameAvailableResponse, NetworkMessageType::IsUserNameAvailableResponse, bool>
//     {
//     public:
//         using FieldsReply::FieldsReply;
//         static constexpr FieldsForm<1> form{.labels = {"m_isUserNameAvailable"}, .printsError = true};
//         bool isUserNameAvailable() const { return field<0>(); }
//     };
//
// The text's head is the request id, and with printsError the error after it. A list whose request id (with
// dropsErrorItem, the error item) or a field does not read logs "Wrong args:" with the list and gives the null
// response.
template<class Derived, NetworkMessageType::Value messageType, class... Fields>
class FieldsReply : public FieldsHolder<Response, Fields...>
{
    using Holder = FieldsHolder<Response, Fields...>;

public:
    FieldsReply()
        : Holder(Holder::FieldItems::nullValues(Derived::form), messageType)
    {
    }

    explicit FieldsReply(qint32 requestId, Fields... fields)
        : Holder(typename Holder::Values(std::move(fields)...), messageType, requestId, ResponseError())
    {
    }

    // An error reply, with the null fields: the error stays here and never reaches the wire.
    // A template, as the constraint must wait until Derived is complete (see EnumerationValue).
    template<class Self = Derived>
        requires(Self::form.hasErrorReply)
    FieldsReply(qint32 requestId, const ResponseError &error)
        : Holder(Holder::FieldItems::nullValues(Derived::form), messageType, requestId, error)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        if constexpr (!Derived::form.dropsErrorItem) {
            return Holder::FieldItems::template readAfterRequestId<Derived>(args);
        } else {
            qint32 requestId = 0;
            QByteArray errorItem;
            typename Holder::Values fields = Holder::FieldItems::readStartValues(Derived::form);
            if (!args.getInt32(0, &requestId) || !args.getByteArray(1, &errorItem)
                || !Holder::FieldItems::read(args, 2, Derived::form, &fields)) {
                WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived)))
                    .log(args, Derived::form.secretItems.toList());
                return Derived();
            }
            return std::apply([requestId](auto &...values) { return Derived(requestId, std::move(values)...); },
                              fields);
        }
    }

    ArgList toArgs() const override
    {
        ArgList args;
        args.addInt32(this->requestId());
        if (Derived::form.dropsErrorItem)
            args.addByteArray(QByteArray());
        return this->withFields(args);
    }

    QString toString() const override
    {
        const char *function = toStringFunctionOf(typeid(Derived));
        if (Derived::form.printsError)
            return this->textWithFields(Response::debugStringBuilder(function), Derived::form);
        DebugStringBuilder builder = NetworkMessage::debugStringBuilder(function);
        builder.addInt(QStringLiteral("requestId()"), this->requestId());
        return this->textWithFields(builder, Derived::form);
    }
};

} // namespace client_server_protocol
