#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the attachment was renamed.
class RenameAttachmentResponse final
    : public ErrorOnlyResponse<RenameAttachmentResponse, NetworkMessageType::RenameAttachmentResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
