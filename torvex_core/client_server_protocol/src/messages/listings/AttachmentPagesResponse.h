#pragma once

#include "core/FieldsReply.h"
#include "impl/NetworkMessageUtil.h"
#include "sync/EntityPageList.h"

namespace client_server_protocol {

// One room's attachment id-to-last-modified map cut into hashed pages. Carries no error item on the wire: read
// back, the error is always NoError. Pages that do not decode make the response wrong.
class AttachmentPagesResponse final
    : public FieldsReply<AttachmentPagesResponse, NetworkMessageType::AttachmentPagesResponse, qint64, EntityPageList>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_attachmentPages.toString()"}, .printsError = true};

    qint64 roomId() const { return field<0>(); }
    const EntityPageList &attachmentPages() const { return field<1>(); }
};

} // namespace client_server_protocol
