/*
 * Declares a request whose payload is five typed values in a fixed order. The template arguments
 * set that order, and both the labels and the accessors refer to it by position, so the three have
 * to change together.
 */
#pragma once

#include "enums/TextMarkupType.h"
#include "enums/TextMessageType.h"
#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Changes the type, markup, text and properties of a text message.
class UpdateTextMessageRequest final
    : public FieldsRequest<UpdateTextMessageRequest, NetworkMessageType::UpdateTextMessageRequest,
                           qint64, TextMessageType, TextMarkupType, QString, QByteArray>
{
public:
    using FieldsRequest::FieldsRequest;

    // Only the size of the properties is printed, while the text itself appears in full.
    static constexpr FieldsForm<5> form{.labels = {"m_textMessageId", "m_textMessageType.name()",
                                                   "m_textMarkupType.name()", "m_text", "m_properties.size()"},
                                        .printsRequestId = true};

    // The index is the position among the payload types, which excludes the request id.
    qint64 textMessageId() const { return field<0>(); }
    TextMessageType textMessageType() const { return field<1>(); }
    TextMarkupType textMarkupType() const { return field<2>(); }
    const QString &text() const { return field<3>(); }
    const QByteArray &properties() const { return field<4>(); }
};

} // namespace client_server_protocol
