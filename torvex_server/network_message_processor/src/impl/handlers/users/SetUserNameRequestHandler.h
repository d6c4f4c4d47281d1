#pragma once

#include "impl/handlers/users/StoredUserChangeRequestHandler.h"
#include "messages/accounts/SetUserNameResponse.h"
#include "messages/users/SetUserNameRequest.h"

namespace network_message_processor_impl {

// Renames an account; a name in use, its own present one included, is refused as taken.
class SetUserNameRequestHandler : public StoredUserChangeRequestHandler<client_server_protocol::SetUserNameRequest,
                                                                        client_server_protocol::SetUserNameResponse>
{
public:
    using StoredUserChangeRequestHandler::StoredUserChangeRequestHandler;

protected:
    QString change(UserChange *userChange) const override;
};

} // namespace network_message_processor_impl
