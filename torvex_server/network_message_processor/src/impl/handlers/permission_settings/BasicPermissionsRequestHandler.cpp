/*
 * The server and its engine must both exist at the call, since each is dereferenced on the way.
 */
#include "impl/handlers/permission_settings/BasicPermissionsRequestHandler.h"

#include "Engine.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

ServerPropertyEngine *serverPropertyEngineOf(TorvexServer *server)
{
    return server->engine()->serverPropertyEngine();
}

} // namespace network_message_processor_impl
