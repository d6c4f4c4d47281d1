#pragma once

#include "core/FieldsHolder.h"
#include "core/MessageClassName.h"
#include "core/Request.h"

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
// A list whose request id or a field does not read logs "Wrong args:" with the list (or the reader's error text)
// and gives the null request.
template<class Derived, NetworkMessageType::Value messageType, class... Fields>
class FieldsRequest : public FieldsHolder<Request, Fields...>
{
    using Holder = FieldsHolder<Request, Fields...>;

public:
    FieldsRequest()
        : Holder(Holder::FieldItems::nullValues(Derived::form), messageType)
    {
    }

    explicit FieldsRequest(qint32 requestId, Fields... fields)
        : Holder(typename Holder::Values(std::move(fields)...), messageType, requestId)
    {
    }

    // A template, as the constraint must wait until Derived is complete (see EnumerationValue).
    template<class Self = Derived>
        requires(Self::form.hasReader)
    static Derived fromArgs(const ArgList &args)
    {
        return Holder::FieldItems::template readAfterRequestId<Derived>(args);
    }

    ArgList toArgs() const override { return this->withFields(this->headArgs(), Derived::form); }

    QString toString() const override
    {
        const auto &form = Derived::form;
        DebugStringBuilder builder = this->formDebugStringBuilder(toStringFunctionOf(typeid(Derived)), form);
        if (form.printsMembersWhenNull || form.printsRequestId)
            builder.addInt(QString::fromLatin1(form.requestIdLabel), this->requestId());
        return this->textWithFields(builder, form);
    }
};

} // namespace client_server_protocol
