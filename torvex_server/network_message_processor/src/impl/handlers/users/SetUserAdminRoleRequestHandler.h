/*
 * Supplies the one step that the base class leaves open: it looks up the account, calls change on
 * a copy and stores the result.
 */
#pragma once

#include "impl/handlers/users/StoredUserChangeRequestHandler.h"
#include "messages/users/SetUserAdminRoleRequest.h"
#include "messages/users/SetUserAdminRoleResponse.h"

namespace network_message_processor_impl {

// Grants or withdraws the administrator role.
class SetUserAdminRoleRequestHandler
    : public StoredUserChangeRequestHandler<client_server_protocol::SetUserAdminRoleRequest,
                                            client_server_protocol::SetUserAdminRoleResponse>
{
public:
    using StoredUserChangeRequestHandler::StoredUserChangeRequestHandler;

protected:
    QString change(UserChange *userChange) const override
    {
        // Only the copy is touched here; the empty text returned below is what lets the base class
        // store it.
        userChange->isAdmin = request().isAdmin();
        return QString();
    }
};

} // namespace network_message_processor_impl
