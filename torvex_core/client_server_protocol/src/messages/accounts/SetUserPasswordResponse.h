#pragma once

#include "core/IdResponse.h"

namespace client_server_protocol {

// The outcome of setting a user's password, with the user's id.
class SetUserPasswordResponse final
    : public IdResponse<SetUserPasswordResponse, NetworkMessageType::SetUserPasswordResponse>
{
public:
    using IdResponse::IdResponse;

    static constexpr IdResponseForm form{.label = "m_userId", .nullId = 0};

    qint64 userId() const { return id(); }
};

} // namespace client_server_protocol
