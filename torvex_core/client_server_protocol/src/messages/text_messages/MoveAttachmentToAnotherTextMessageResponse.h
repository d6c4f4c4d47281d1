#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the attachment was moved.
class MoveAttachmentToAnotherTextMessageResponse final
    : public ErrorOnlyResponse<MoveAttachmentToAnotherTextMessageResponse,
                               NetworkMessageType::MoveAttachmentToAnotherTextMessageResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
