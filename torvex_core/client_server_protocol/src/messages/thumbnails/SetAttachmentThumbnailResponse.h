#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms that the thumbnail image of an attachment was stored.
class SetAttachmentThumbnailResponse final
    : public ErrorOnlyResponse<SetAttachmentThumbnailResponse, NetworkMessageType::SetAttachmentThumbnailResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
