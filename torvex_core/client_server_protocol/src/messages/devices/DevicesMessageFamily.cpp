/*
 * Adds the requests and responses for the VoIP device token and the push notification key to the
 * caller's registry.
 */
#include "messages/devices/DevicesMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/devices/SetPushNotificationEncryptionKeyRequest.h"
#include "messages/devices/SetPushNotificationEncryptionKeyResponse.h"
#include "messages/devices/SetVoIPDeviceTokenRequest.h"
#include "messages/devices/SetVoIPDeviceTokenResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Each request is registered together with its response. A new exchange needs both classes added
// here, as neither add call brings in the other.
void DevicesMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<SetVoIPDeviceTokenRequest>();
    registry.add<SetVoIPDeviceTokenResponse>();
    registry.add<SetPushNotificationEncryptionKeyRequest>();
    registry.add<SetPushNotificationEncryptionKeyResponse>();
}

} // namespace client_server_protocol
