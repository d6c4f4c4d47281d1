#include "impl/handlers/calls/SetRemoteControlEnabledRequestHandler.h"

#include "messages/thumbnails/SetRemoteControlEnabledResponse.h"
#include "remote_control/RemoteControlAccessKeeper.h"
#include "sessions/UserSession.h"

namespace network_message_processor_impl {

using client_server_protocol::ResponseError;
using client_server_protocol::SetRemoteControlEnabledResponse;

client_server_protocol::Response *SetRemoteControlEnabledRequestHandler::handle()
{
    // The keeper grants only in a room of the session's user and only to that room's users.
    if (const UserSession *const session = userSession()) {
        if (RemoteControlAccessKeeper *const keeper = session->remoteControlAccessKeeper())
            keeper->setRemoteControlEnabled(request().roomId(), request().enabledUserIds());
    }
    return new SetRemoteControlEnabledResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
