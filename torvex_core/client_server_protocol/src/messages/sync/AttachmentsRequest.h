#pragma once

#include "core/FieldsRequest.h"
#include "messages/sync/RawEntityIds.h"

#include <QList>

namespace client_server_protocol {

// Asks for attachments by their ids. The ids travel in their raw byte form; the text prints their number, not
// the ids.
class AttachmentsRequest final : public FieldsRequest<AttachmentsRequest, NetworkMessageType::AttachmentsRequest, RawEntityIds>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{
        .labels = {"m_attachmentIds.size()"}, .printsRequestId = true, .sizeFields = {0}};

    // In the order and with the repeats in which they were sent.
    const QList<qint64> &attachmentIds() const { return field<0>(); }
};

} // namespace client_server_protocol
