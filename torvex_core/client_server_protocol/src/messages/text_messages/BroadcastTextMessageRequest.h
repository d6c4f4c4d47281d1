#pragma once

#include "enums/TextMarkupType.h"
#include "enums/TextMessageType.h"
#include "core/FieldsRequest.h"
#include "values/TextMessageBroadcastRecipients.h"

namespace client_server_protocol {

// Posts one text message to many users and rooms, or to all of them. Recipient bytes that do not
// decode leave the recipients null; the handler refuses that.
class BroadcastTextMessageRequest final
    : public FieldsRequest<BroadcastTextMessageRequest, NetworkMessageType::BroadcastTextMessageRequest,
                           TextMessageBroadcastRecipients, TextMessageType, TextMarkupType, QString, QByteArray>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<5> form{.labels = {"m_recipients.toString()", "m_textMessageType.name()",
                                                   "m_textMarkupType.name()", "m_text", "m_properties.length()"},
                                        .printsRequestId = true};

    const TextMessageBroadcastRecipients &recipients() const { return field<0>(); }
    TextMessageType textMessageType() const { return field<1>(); }
    TextMarkupType textMarkupType() const { return field<2>(); }
    const QString &text() const { return field<3>(); }
    const QByteArray &properties() const { return field<4>(); }
};

} // namespace client_server_protocol
