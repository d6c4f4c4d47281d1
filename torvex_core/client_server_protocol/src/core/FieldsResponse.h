#pragma once

#include "core/FieldsHolder.h"
#include "core/MessageClassName.h"
#include "core/Response.h"
#include "core/WrongArgsLog.h"
#include "serialization/ArgReader.h"

#include <tuple>
#include <utility>

namespace client_server_protocol {

// The base of the answers whose head (request id, error) is followed by plain items, each read from its own
// index and written in field order (types per MessageFieldItem). A class names itself, its type and its field
// types, declares its form and gives its fields their names:
//
//     class AttachmentThumbnailResponse final
//         : public FieldsResponse<AttachmentThumbnailResponse, NetworkMessageType::AttachmentThumbnailResponse,
//                                 qint64, QByteArray>
//     {
//     public:
//         using FieldsResponse::FieldsResponse;
//         static constexpr FieldsForm<2> form{.labels = {"m_attachmentId", "m_thumbnailImageData.length()"}};
//         qint64 attachmentId() const { return field<0>(); }
//         const QByteArray &thumbnailImageData() const { return field<1>(); }
//     };
//
// Error bytes that do not decode read as NoError after their own log line. A list whose head or a field does not
// read logs "Wrong args:" with the list and gives the null response.
template<class Derived, NetworkMessageType::Value messageType, class... Fields>
class FieldsResponse : public FieldsHolder<Response, Fields...>
{
    using Holder = FieldsHolder<Response, Fields...>;

public:
    FieldsResponse()
        : Holder(Holder::FieldItems::nullValues(Derived::form), messageType)
    {
    }

    // An error reply, with the null fields.
    FieldsResponse(qint32 requestId, const ResponseError &error)
        : Holder(Holder::FieldItems::nullValues(Derived::form), messageType, requestId, error)
    {
    }

    FieldsResponse(qint32 requestId, const ResponseError &error, Fields... fields)
        : Holder(typename Holder::Values(std::move(fields)...), messageType, requestId, error)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        ArgReader it(args);
        const qint32 requestId = it.readInt32();
        const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
        typename Holder::Values fields = Holder::FieldItems::readStartValues(Derived::form);
        if (it.hasError() || !Holder::FieldItems::read(args, 2, Derived::form, &fields)) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived)))
                .log(args, Derived::form.secretItems.toList());
            return Derived();
        }
        return std::apply(
            [requestId, &error](auto &...values) { return Derived(requestId, error, std::move(values)...); }, fields);
    }

    ArgList toArgs() const override { return this->withFields(this->headArgs()); }

    QString toString() const override
    {
        return this->textWithFields(this->debugStringBuilder(toStringFunctionOf(typeid(Derived))), Derived::form);
    }
};

} // namespace client_server_protocol
