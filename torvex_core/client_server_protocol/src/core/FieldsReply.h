#pragma once

#include "core/MessageClassName.h"
#include "core/MessageFields.h"
#include "core/Response.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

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
// The text's head is the request id, and with printsError the error after it. A list whose request id or a field
// does not read logs "Wrong args:" with the list and gives the null response.
template<class Derived, NetworkMessageType::Value messageType, class... Fields>
class FieldsReply : public Response
{
public:
    FieldsReply()
        : Response(messageType)
        , m_fields(FieldItems::nullValues(Derived::form))
    {
    }

    explicit FieldsReply(qint32 requestId, Fields... fields)
        : Response(messageType, requestId, ResponseError())
        , m_fields(std::move(fields)...)
    {
    }

    static Derived fromArgs(const ArgList &args) { return FieldItems::template readAfterRequestId<Derived>(args); }

    ArgList toArgs() const override
    {
        ArgList args;
        args.addInt32(requestId());
        FieldItems::add(args, m_fields);
        return args;
    }

    QString toString() const override
    {
        const char *function = toStringFunctionOf(typeid(Derived));
        DebugStringBuilder builder = Derived::form.printsError ? debugStringBuilder(function)
                                                               : NetworkMessage::debugStringBuilder(function);
        if (!Derived::form.printsError)
            builder.addInt(QStringLiteral("requestId()"), requestId());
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

    typename FieldItems::Values m_fields;
};

} // namespace client_server_protocol
