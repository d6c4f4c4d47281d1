/*
 * Supplies sample connection messages as pairs of a name and a factory, handed to one
 * MessageSamples::Family object that is constructed during static initialization. No message
 * exists at that point: each factory builds a fresh one when called and returns a raw pointer from
 * new, so whoever calls it must take ownership. The factories capture nothing and use fixed
 * values, so repeated calls give equal contents.
 */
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

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// Turns the known types into the plain qint16 list that HandshakeResponse takes, in the order of
// allValues(). It runs inside a factory, so the type list is not touched while static objects are
// still being constructed.
QList<qint16> allTypeValues()
{
    QList<qint16> values;
    for (const NetworkMessageType type : NetworkMessageType::allValues())
        values.append(type.value());
    return values;
}

// Several rows sit at the edges of their fields. The negative id is written as -2147483647 - 1
// because 2147483648 does not fit a 32-bit int, so negating it would not give an int literal; the
// result is the smallest qint32. The 1700000000123 timestamps need more than 32 bits and would
// change if narrowed. The long error text repeats a non-ASCII character 400 times, so its UTF-8
// form is 800 bytes. Other rows pair filled values with empty hosts, empty lists or an empty
// error.
const MessageSamples::Family connectionSamples({
    {"HandshakeRequest",
     [] {
         return new HandshakeRequest(1, 21, HostPort("chat.example.com", 8443),
                                     {NetworkMessageType::HandshakeRequest,
                                      NetworkMessageType::NetworkMessageWithCompressedArgsDataMark});
     }},
    {"HandshakeRequestWithoutAddress", [] { return new HandshakeRequest(2, 20, HostPort("", 0), {}); }},
    {"HandshakeResponseWithAllTypes",
     [] {
         return new HandshakeResponse(1, ResponseError(), 21, 21, HostPort(), QByteArray::fromHex("00ff10"),
                                      allTypeValues());
     }},
    {"HandshakeResponseWithRedirectAndError",
     [] {
         return new HandshakeResponse(
             3, ResponseError::commonError("Unsupported protocol version provided by client: 20"), 21, 21,
             HostPort("other.example.com", 9443), QByteArray(), {});
     }},
    {"PingRequest", [] { return new PingRequest(4, 1700000000123, 42); }},
    {"PingResponse", [] { return new PingResponse(4, 1700000000123, 1700000000150); }},
    {"InitConnectionRequest", [] { return new InitConnectionRequest(5, QByteArray(32, '\x07')); }},
    {"InitConnectionResponse", [] { return new InitConnectionResponse(5, InitConnectionResponse::Success); }},
    {"InitConnectionResponseNoSession",
     [] { return new InitConnectionResponse(5, InitConnectionResponse::NoSuchUserSessionError); }},
    {"LoginRequest",
     [] { return new LoginRequest(6, "alice", "hunter22", ClientType::Android, "device-token", false); }},
    {"LogoutRequest", [] { return new LogoutRequest(5); }},
    {"LogoutRequestWithNegativeId", [] { return new LogoutRequest(-2147483647 - 1); }},
    {"LogoutResponseWithoutError", [] { return new LogoutResponse(6, ResponseError()); }},
    {"LogoutResponseWithLongError",
     [] { return new LogoutResponse(7, ResponseError(ResponseErrorCode::ServerError, QString(400, QChar(0x00e9)))); }},
    {"SetUserSessionSettingsRequest",
     [] { return new SetUserSessionSettingsRequest(8, UserSessionSettings(true, false, true)); }},
    {"SetUserSessionSettingsResponse", [] { return new SetUserSessionSettingsResponse(8, ResponseError()); }},
    {"SetIdleStateRequest", [] { return new SetIdleStateRequest(9, true); }},
    {"SetIdleStateResponse", [] { return new SetIdleStateResponse(9, ResponseError::commonError("No session")); }},
    {"SetPresenceStatusRequest", [] { return new SetPresenceStatusRequest(10, PresenceStatus::BusyMeeting); }},
    {"SetPresenceStatusResponse", [] { return new SetPresenceStatusResponse(10, ResponseError()); }},
    {"RenewWebApiAccessTokenRequest", [] { return new RenewWebApiAccessTokenRequest(11, 8, 1700000000000); }},
    {"ServerErrorEvent", [] { return new ServerErrorEvent("Permission denied"); }},
    {"DataSyncRequiredEvent", [] { return new DataSyncRequiredEvent(false); }},
    {"UdpCryptKeyChangedEvent", [] { return new UdpCryptKeyChangedEvent(QByteArray(32, '\x33')); }},
});

} // namespace
