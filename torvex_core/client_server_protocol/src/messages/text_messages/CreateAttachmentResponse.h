#pragma once

#include "core/FieldsReply.h"
#include "impl/AttachmentSerializer.h"

namespace client_server_protocol {

// The attachment that the server created, with its new id. It carries no error of its own: the error slot is
// written empty and dropped on reading. Attachment bytes that do not decode make the response wrong.
class CreateAttachmentResponse final
    : public FieldsReply<CreateAttachmentResponse, NetworkMessageType::CreateAttachmentResponse, Attachment>
{
public:
    using FieldsReply::FieldsReply;
    static constexpr FieldsForm<1> form{
        .labels = {"m_attachment.toString()"}, .printsError = true, .dropsErrorItem = true};
    const Attachment &attachment() const { return field<0>(); }
};

} // namespace client_server_protocol
