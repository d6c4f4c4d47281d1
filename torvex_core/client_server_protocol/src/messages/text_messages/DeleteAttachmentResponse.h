#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the attachment was deleted.
class DeleteAttachmentResponse final
    : public ErrorOnlyResponse<DeleteAttachmentResponse, NetworkMessageType::DeleteAttachmentResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
