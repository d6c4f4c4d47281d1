#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Reports whether the checksum of the attachment's file was taken.
class SetAttachmentFileChecksumResponse final
    : public ErrorOnlyResponse<SetAttachmentFileChecksumResponse, NetworkMessageType::SetAttachmentFileChecksumResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
