#pragma once

#include "core/IdResponse.h"

namespace client_server_protocol {

// The outcome of renaming a user, with the user's id.
class SetUserNameResponse final : public IdResponse<SetUserNameResponse, NetworkMessageType::SetUserNameResponse>
{
public:
    using IdResponse::IdResponse;

    static constexpr IdResponseForm form{.label = "m_userId", .nullId = 0};

    qint64 userId() const { return id(); }
};

} // namespace client_server_protocol
