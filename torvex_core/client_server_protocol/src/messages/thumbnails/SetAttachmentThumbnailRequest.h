#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Stores the thumbnail image of an attachment on the server. Only clients send it. Prints the null flag as a pair of
// its own, also for the null request.
class SetAttachmentThumbnailRequest final
    : public FieldsRequest<SetAttachmentThumbnailRequest,
                           NetworkMessageType::SetAttachmentThumbnailRequest, qint64, QByteArray>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_attachmentId", "m_thumbnailImageData.length()"},
                                        .printsMembersWhenNull = true};

    qint64 attachmentId() const { return field<0>(); }
    const QByteArray &thumbnailImageData() const { return field<1>(); }
};

} // namespace client_server_protocol
