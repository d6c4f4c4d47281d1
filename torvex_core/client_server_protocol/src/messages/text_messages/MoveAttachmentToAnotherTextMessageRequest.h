/*
 * Defines a request of two ids on top of FieldsRequest, with a label and a getter for each.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Moves an attachment to another text message.
class MoveAttachmentToAnotherTextMessageRequest final
    : public FieldsRequest<MoveAttachmentToAnotherTextMessageRequest,
                           NetworkMessageType::MoveAttachmentToAnotherTextMessageRequest, qint64, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_attachmentIdToBeMoved", "m_textMessageIdToMoveInto"}};

    // Both fields are qint64, so the compiler would not notice if the two indexes were swapped.
    qint64 attachmentIdToBeMoved() const { return field<0>(); }
    qint64 textMessageIdToMoveInto() const { return field<1>(); }
};

} // namespace client_server_protocol
