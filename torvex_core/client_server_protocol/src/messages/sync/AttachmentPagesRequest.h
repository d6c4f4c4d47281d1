#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks for the pages of one room's attachment id-to-last-modified map, each with its first id, last id and checksum.
// The page size is read only from a list of exactly three items; any other list gives 10.
class AttachmentPagesRequest final
    : public FieldsRequest<AttachmentPagesRequest, NetworkMessageType::AttachmentPagesRequest, qint64, qint32>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_attachmentsPerPage"},
                                        .printsRequestId = true,
                                        .lastFieldOnlyAsLastItem = true,
                                        .lastFieldDefault = 10};

    qint64 roomId() const { return field<0>(); }
    qint32 attachmentsPerPage() const { return field<1>(); }
};

} // namespace client_server_protocol
