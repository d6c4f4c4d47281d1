/*
 * Supplies named sample requests that set a VoIP device token or a push notification encryption
 * key, along with responses to them.
 */
#include "messages/devices/SetPushNotificationEncryptionKeyRequest.h"
#include "messages/devices/SetPushNotificationEncryptionKeyResponse.h"
#include "messages/devices/SetVoIPDeviceTokenRequest.h"
#include "messages/devices/SetVoIPDeviceTokenResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// Request and response share an id: 1 for the filled token, 3 for the key. The key is 32 equal
// bytes, and its response carries an error, while the token's response has none.
const MessageSamples::Family devicesSamples({
    {"SetVoIPDeviceTokenRequest",
     [] { return new SetVoIPDeviceTokenRequest(1, QStringLiteral("a1b2c3d4e5f60718293a4b5c6d7e8f90")); }},
    {"SetVoIPDeviceTokenRequestWithEmptyToken", [] { return new SetVoIPDeviceTokenRequest(2, QString()); }},
    {"SetVoIPDeviceTokenResponse", [] { return new SetVoIPDeviceTokenResponse(1, ResponseError()); }},
    {"SetPushNotificationEncryptionKeyRequest",
     [] { return new SetPushNotificationEncryptionKeyRequest(3, QByteArray(32, '\x5a')); }},
    {"SetPushNotificationEncryptionKeyResponse",
     [] {
         return new SetPushNotificationEncryptionKeyResponse(3, ResponseError::commonError(QStringLiteral("No key")));
     }},
});

} // namespace
