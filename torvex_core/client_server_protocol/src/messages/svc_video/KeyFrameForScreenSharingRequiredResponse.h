#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms that the publisher was asked for a key frame.
class KeyFrameForScreenSharingRequiredResponse final
    : public ErrorOnlyResponse<KeyFrameForScreenSharingRequiredResponse,
                               NetworkMessageType::KeyFrameForScreenSharingRequiredResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
