#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks for the summary checksum of each of the requester's rooms' attachments, computed with the given page size.
// The page size is read only from a list of exactly two items; any other list gives 10.
class AttachmentSummaryChecksumsRequest final
    : public FieldsRequest<AttachmentSummaryChecksumsRequest, NetworkMessageType::AttachmentSummaryChecksumsRequest,
                           qint32>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_attachmentsPerPage"},
                                        .printsRequestId = true,
                                        .lastFieldOnlyAsLastItem = true,
                                        .lastFieldDefault = 10};

    qint32 attachmentsPerPage() const { return field<0>(); }
};

} // namespace client_server_protocol
