/*
 * Defines a request that pairs an attachment id with its new name, built on FieldsRequest; the
 * labels and getter indexes follow the order of the template's field types.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Gives an attachment a new file name.
class RenameAttachmentRequest final
    : public FieldsRequest<RenameAttachmentRequest, NetworkMessageType::RenameAttachmentRequest, qint64, QString>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_attachmentId", "m_attachmentFileName"}};

    qint64 attachmentId() const { return field<0>(); }
    const QString &attachmentFileName() const { return field<1>(); }
};

} // namespace client_server_protocol
