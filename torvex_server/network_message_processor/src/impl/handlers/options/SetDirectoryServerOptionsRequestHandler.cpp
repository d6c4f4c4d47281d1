/*
 * Replaces the stored directory options with a record rebuilt from the request, in which only the
 * administrator's password may come from the old record. The setter takes a whole record, so the
 * old password has to be read before it runs.
 */
#include "impl/handlers/options/SetDirectoryServerOptionsRequestHandler.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "messages/directory_options/SetDirectoryServerOptionsResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetDirectoryServerOptionsResponse;

Response *SetDirectoryServerOptionsRequestHandler::handle()
{
    ServerPropertyEngine *const engine = server()->engine()->serverPropertyEngine();
    const DirectoryServerOptions &sent = request().directoryServerOptions();
    // The flag decides, not the text: with the flag set, an empty password replaces the stored
    // one; without it, a password in the request is ignored.
    const QString adminPassword =
        request().changeAdminPassword() ? sent.adminPassword() : engine->directoryServerOptions().adminPassword();
    engine->setDirectoryServerOptions(DirectoryServerOptions(
        sent.isDirectoryServerEnabled(), sent.hostPort(), sent.isSslEnabled(), sent.adminDn(), adminPassword,
        sent.baseDnForUserAuth(), sent.attrNameForUserAuth(), sent.isUserSyncEnabled(),
        sent.userSyncIntervalInMillis(), sent.fieldMapping()));
    return new SetDirectoryServerOptionsResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
