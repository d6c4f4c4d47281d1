#pragma once

#include "core/FieldsResponse.h"

namespace client_server_protocol {

// The thumbnail image of an attachment as the file store holds it; empty when it cannot be read, and the error then
// says why.
class AttachmentThumbnailResponse final
    : public FieldsResponse<AttachmentThumbnailResponse,
                            NetworkMessageType::AttachmentThumbnailResponse, qint64, QByteArray>
{
public:
    using FieldsResponse::FieldsResponse;

    static constexpr FieldsForm<2> form{.labels = {"m_attachmentId", "m_thumbnailImageData.length()"}};

    qint64 attachmentId() const { return field<0>(); }
    const QByteArray &thumbnailImageData() const { return field<1>(); }
};

} // namespace client_server_protocol
