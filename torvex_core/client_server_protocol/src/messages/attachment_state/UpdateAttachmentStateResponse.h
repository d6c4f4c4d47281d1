#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Reports whether the attachment's state was changed; the server writes it and never reads one.
class UpdateAttachmentStateResponse final
    : public ErrorOnlyResponse<UpdateAttachmentStateResponse, NetworkMessageType::UpdateAttachmentStateResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;

    static UpdateAttachmentStateResponse fromArgs(const ArgList &args) = delete;
};

} // namespace client_server_protocol
