#pragma once

#include "core/EntityListReply.h"

namespace client_server_protocol {

// The attachments found among the ids asked for, in ascending id order, as many as fit the list budget.
class AttachmentsResponse final
    : public EntityListReply<AttachmentsResponse, NetworkMessageType::AttachmentsResponse, AttachmentSet>
{
public:
    using EntityListReply::EntityListReply;
    static constexpr EntityListsForm<1> form{.labels = {"m_attachments.size()"}};
    const AttachmentSet &attachments() const { return field<0>(); }
};

} // namespace client_server_protocol
