/*
 * Defines a request whose one qint64 field is the message id; FieldsRequest supplies the
 * constructors, and the form supplies the debug label.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Deletes a text message.
class DeleteTextMessageRequest final
    : public FieldsRequest<DeleteTextMessageRequest, NetworkMessageType::DeleteTextMessageRequest, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_textMessageId"}};

    qint64 textMessageId() const { return field<0>(); }
};

} // namespace client_server_protocol
