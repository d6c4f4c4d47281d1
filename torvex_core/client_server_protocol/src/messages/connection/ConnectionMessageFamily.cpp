/*
 * Adds the message classes of the connection and session to the registry it is given. They cover
 * the handshake, ping, connection set-up, login and logout, the session's settings, idle state and
 * presence, the access token renewal and three events. The class is passed as a template argument,
 * so each header must be included here.
 */
#include "messages/connection/ConnectionMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/connection/DataSyncRequiredEvent.h"
#include "messages/connection/HandshakeRequest.h"
#include "messages/connection/HandshakeResponse.h"
#include "messages/connection/InitConnectionRequest.h"
#include "messages/connection/InitConnectionResponse.h"
#include "messages/connection/LoginRequest.h"
#include "messages/connection/LogoutRequest.h"
#include "messages/connection/LogoutResponse.h"
#include "messages/connection/PingRequest.h"
#include "messages/connection/PingResponse.h"
#include "messages/connection/RenewWebApiAccessTokenRequest.h"
#include "messages/connection/ServerErrorEvent.h"
#include "messages/connection/SetIdleStateRequest.h"
#include "messages/connection/SetIdleStateResponse.h"
#include "messages/connection/SetPresenceStatusRequest.h"
#include "messages/connection/SetPresenceStatusResponse.h"
#include "messages/connection/SetUserSessionSettingsRequest.h"
#include "messages/connection/SetUserSessionSettingsResponse.h"
#include "messages/connection/UdpCryptKeyChangedEvent.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void ConnectionMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<HandshakeRequest>();
    registry.add<HandshakeResponse>();
    registry.add<PingRequest>();
    registry.add<PingResponse>();
    registry.add<InitConnectionRequest>();
    registry.add<InitConnectionResponse>();
    // This request and RenewWebApiAccessTokenRequest are added without a response class beside
    // them; the other requests have theirs on the following line.
    registry.add<LoginRequest>();
    registry.add<LogoutRequest>();
    registry.add<LogoutResponse>();
    registry.add<SetUserSessionSettingsRequest>();
    registry.add<SetUserSessionSettingsResponse>();
    registry.add<SetIdleStateRequest>();
    registry.add<SetIdleStateResponse>();
    registry.add<SetPresenceStatusRequest>();
    registry.add<SetPresenceStatusResponse>();
    registry.add<RenewWebApiAccessTokenRequest>();
    // From here on come events, which are single classes with no request and response pair.
    registry.add<ServerErrorEvent>();
    registry.add<DataSyncRequiredEvent>();
    registry.add<UdpCryptKeyChangedEvent>();
}

} // namespace client_server_protocol
