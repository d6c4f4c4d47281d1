#pragma once

#include "core/FieldsRequest.h"
#include "messages/sync/EntityIdRangeItems.h"

namespace client_server_protocol {

// Asks for the last-modified times of one room's attachments within an id range.
class AttachmentIdToLastModifiedRequest final
    : public FieldsRequest<AttachmentIdToLastModifiedRequest,
                           NetworkMessageType::AttachmentIdToLastModifiedRequest, qint64, EntityIdRange>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_attachmentIdRange.toString()"},
                                        .printsRequestId = true};

    qint64 roomId() const { return field<0>(); }
    const EntityIdRange &attachmentIdRange() const { return field<1>(); }
};

} // namespace client_server_protocol
