#pragma once

#include "core/FieldsReply.h"
#include "messages/attachment_chunks/AppendAttachmentChunkError.h"

namespace client_server_protocol {

// The outcome of appending one chunk. The outcome travels in the chunk error alone, which a list may leave out:
// the error slot of the head is always written empty and dropped on reading.
class AppendAttachmentChunkResponse final
    : public FieldsReply<AppendAttachmentChunkResponse, NetworkMessageType::AppendAttachmentChunkResponse, qint64,
                         AppendAttachmentChunkError>
{
public:
    using FieldsReply::FieldsReply;
    static constexpr FieldsForm<2> form{
        .labels = {"m_attachmentId", "m_error.name()"}, .lastFieldOptional = true, .dropsErrorItem = true};
    qint64 attachmentId() const { return field<0>(); }
    AppendAttachmentChunkError chunkError() const { return field<1>(); }
};

} // namespace client_server_protocol
