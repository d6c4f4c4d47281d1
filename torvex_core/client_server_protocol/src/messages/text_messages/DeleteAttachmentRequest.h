/*
 * Defines a request with a single qint64 field, leaving the shared work to FieldsRequest and
 * adding only a debug label and a named getter.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Deletes an attachment with its file.
class DeleteAttachmentRequest final
    : public FieldsRequest<DeleteAttachmentRequest, NetworkMessageType::DeleteAttachmentRequest, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_attachmentId"}};

    qint64 attachmentId() const { return field<0>(); }
};

} // namespace client_server_protocol
