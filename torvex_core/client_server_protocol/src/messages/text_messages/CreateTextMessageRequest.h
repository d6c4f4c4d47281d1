#pragma once

#include "enums/TextMarkupType.h"
#include "enums/TextMessageType.h"
#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Posts a text message in a room's main thread, or in the discussion of a parent message (a parent id
// above 0). The properties stay in their byte form; the handler reads them.
class CreateTextMessageRequest final
    : public FieldsRequest<CreateTextMessageRequest, NetworkMessageType::CreateTextMessageRequest,
                           qint64, qint64, TextMessageType, TextMarkupType, QString, QByteArray>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<6> form{.labels = {"m_roomId", "m_parentTextMessageId", "m_textMessageType.name()",
                                                   "m_textMarkupType.name()", "m_text", "m_properties.length()"},
                                        .printsRequestId = true};

    qint64 roomId() const { return field<0>(); }
    qint64 parentTextMessageId() const { return field<1>(); }
    TextMessageType textMessageType() const { return field<2>(); }
    TextMarkupType textMarkupType() const { return field<3>(); }
    const QString &text() const { return field<4>(); }
    const QByteArray &properties() const { return field<5>(); }
};

} // namespace client_server_protocol
