/*
 * Adds LoginResponse, the single message class of this family, to the registry the caller passes
 * in.
 */
#include "messages/login/LoginResponseMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/login/LoginResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void LoginResponseMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<LoginResponse>();
}

} // namespace client_server_protocol
