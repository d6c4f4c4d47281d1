#pragma once

#include "core/IdResponse.h"

namespace client_server_protocol {

// The id of the text message that the request changed, or -1 after an error.
class UpdateTextMessageResponse final
    : public IdResponse<UpdateTextMessageResponse, NetworkMessageType::UpdateTextMessageResponse>
{
public:
    using IdResponse::IdResponse;

    static constexpr IdResponseForm form{.label = "m_updatedTextMessageId"};

    qint64 updatedTextMessageId() const { return id(); }
};

} // namespace client_server_protocol
