#pragma once

#include "core/FieldsRequest.h"

#include <QString>

namespace client_server_protocol {

// Asks the server to send a test mail through its mail settings. The address arrives exactly as the client
// wrote it (it may hold anything, line breaks included): whoever hands it to the mail client checks it first.
class SendTestEmailRequest final
    : public FieldsRequest<SendTestEmailRequest, NetworkMessageType::SendTestEmailRequest, QString>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{
        .labels = {"m_recipientEmailAddress"}, .printsRequestId = true, .printsNullFlag = false};

    // Unchecked client input.
    const QString &recipientEmailAddress() const { return field<0>(); }
};

} // namespace client_server_protocol
