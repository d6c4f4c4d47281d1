#include "messages/connection/ConnectionMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/connection/LogoutRequest.h"
#include "messages/connection/LogoutResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void ConnectionMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<LogoutRequest>();
    registry.add<LogoutResponse>();
}

} // namespace client_server_protocol
