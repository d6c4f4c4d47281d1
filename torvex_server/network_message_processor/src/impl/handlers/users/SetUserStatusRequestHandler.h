/*
 * Fills in the change step of the base class, which finds the account beforehand and stores it
 * afterwards.
 */
#pragma once

#include "impl/handlers/users/StoredUserChangeRequestHandler.h"
#include "messages/users/SetUserStatusRequest.h"
#include "messages/users/SetUserStatusResponse.h"

namespace network_message_processor_impl {

// Stores the requested status as given: the allowed transitions were checked before.
class SetUserStatusRequestHandler
    : public StoredUserChangeRequestHandler<client_server_protocol::SetUserStatusRequest,
                                            client_server_protocol::SetUserStatusResponse>
{
public:
    using StoredUserChangeRequestHandler::StoredUserChangeRequestHandler;

protected:
    QString change(UserChange *userChange) const override
    {
        // Name, password, role and properties keep their stored values in the copy. The empty text
        // that follows means that this step itself refuses no status.
        userChange->status = request().userStatus();
        return QString();
    }
};

} // namespace network_message_processor_impl
