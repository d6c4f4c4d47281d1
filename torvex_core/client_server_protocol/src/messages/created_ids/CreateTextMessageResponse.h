#pragma once

#include "core/IdResponse.h"

namespace client_server_protocol {

// The id of the text message that the request created, or -1 after an error.
class CreateTextMessageResponse final
    : public IdResponse<CreateTextMessageResponse, NetworkMessageType::CreateTextMessageResponse>
{
public:
    using IdResponse::IdResponse;

    static constexpr IdResponseForm form{.label = "m_createdTextMessageId"};

    qint64 createdTextMessageId() const { return id(); }
};

} // namespace client_server_protocol
