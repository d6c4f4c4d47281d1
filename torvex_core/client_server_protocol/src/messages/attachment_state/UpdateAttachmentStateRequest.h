/*
 * Describes the request by its field types, which FieldsRequest takes as template arguments, while
 * the form and the accessors refer to them by position.
 */
#pragma once

#include "core/FieldsRequest.h"
#include "enums/AttachmentState.h"

namespace client_server_protocol {

// Moves an attachment to a new state of its upload.
class UpdateAttachmentStateRequest final
    : public FieldsRequest<UpdateAttachmentStateRequest,
                           NetworkMessageType::UpdateAttachmentStateRequest, qint64, AttachmentState>
{
public:
    using FieldsRequest::FieldsRequest;

    // The labels follow the order of the field types, so a reordered field needs its label and
    // accessor index moved too.
    static constexpr FieldsForm<2> form{.labels = {"m_attachmentId", "m_attachmentState.name()"},
                                        .printsRequestId = true};

    qint64 attachmentId() const { return field<0>(); }
    AttachmentState attachmentState() const { return field<1>(); }
};

} // namespace client_server_protocol
