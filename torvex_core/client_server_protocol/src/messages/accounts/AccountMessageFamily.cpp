/*
 * Adds the three account response types to the caller's registry. A further response of this
 * family needs its own add line here to be registered with them.
 */
#include "messages/accounts/AccountMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/accounts/CreateUserResponse.h"
#include "messages/accounts/SetUserNameResponse.h"
#include "messages/accounts/SetUserPasswordResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void AccountMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<CreateUserResponse>();
    registry.add<SetUserNameResponse>();
    registry.add<SetUserPasswordResponse>();
}

} // namespace client_server_protocol
