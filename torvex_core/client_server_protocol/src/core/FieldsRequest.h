#pragma once

#include "core/MessageClassName.h"
#include "core/MessageFields.h"
#include "core/Request.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"

#include <tuple>
#include <utility>

namespace client_server_protocol {

// The base of the requests whose fields are plain items after the request id, each read from its own index and
// written in field order (types per MessageFieldItem). A class names itself, its type and its field types,
// declares its form and gives its fields their names:
//
//     class SetRoomPinnedRequest final
//         : public FieldsRequest<SetRoomPinnedRequest, NetworkMessageType::SetRoomPinnedRequest, qint64, bool>
//     {
//     public:
//         using FieldsRequest::FieldsRequest;
//         static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_isRoomPinned"},
//                                             .lastFieldOnlyAsLastItem = true};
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
        , m_fields(FieldItems::nullValues(Derived::form))
    {
    }

    explicit FieldsRequest(qint32 requestId, Fields... fields)
        : Request(messageType, requestId)
        , m_fields(std::move(fields)...)
    {
    }

    static Derived fromArgs(const ArgList &args) { return FieldItems::template readAfterRequestId<Derived>(args); }

    ArgList toArgs() const override
    {
        ArgList args = headArgs();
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
            builder.addInt(QStringLiteral("requestId()"), requestId());
            return builder;
        }
        return Derived::form.printsRequestId ? Request::debugStringBuilder(function)
                                             : NetworkMessage::debugStringBuilder(function);
    }

    typename FieldItems::Values m_fields;
};

} // namespace client_server_protocol
