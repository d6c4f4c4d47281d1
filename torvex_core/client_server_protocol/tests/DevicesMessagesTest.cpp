/*
 * Checks how device token and encryption key messages are read from argument lists and how they
 * print. The table covers wrong item types, empty values and a missing error item, and the last
 * test passes an error response through toArgs and fromArgs and compares the parts.
 */
#include "messages/devices/SetPushNotificationEncryptionKeyRequest.h"
#include "messages/devices/SetPushNotificationEncryptionKeyResponse.h"
#include "messages/devices/SetVoIPDeviceTokenRequest.h"
#include "messages/devices/SetVoIPDeviceTokenResponse.h"

#include "MessageReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// The token must come as a string and the key as bytes; the other type gives a null request. Empty
// values are accepted, and an item after the key is ignored. Text forms and refusal log lines show
// only the length of the value, so "device-token" appears as 12 and "tok" as ByteArray[3].
INSTANTIATE_TEST_SUITE_P(
    Devices, MessageReadTest,
    testing::Values(
        MessageReadCase{"TokenSentAsBytesIsRefused", readAs<SetVoIPDeviceTokenRequest>(),
                        Items().int32(1).bytes("tok"), true, "SetVoIPDeviceTokenRequest[Null]",
                        {"Wrong args: \"ArgList[Int32:1, ByteArray[3]]\""}},
        MessageReadCase{"TokenPrintsItsLengthAlone", readAs<SetVoIPDeviceTokenRequest>(),
                        Items().int32(1).string("device-token"), false,
                        "SetVoIPDeviceTokenRequest[requestId()=1, m_voIPDeviceToken.length()=12]", {}},
        MessageReadCase{"EmptyTokenIsValid", readAs<SetVoIPDeviceTokenRequest>(),
                        Items().int32(1).string(QString()), false,
                        "SetVoIPDeviceTokenRequest[requestId()=1, m_voIPDeviceToken.length()=0]", {}},
        MessageReadCase{"KeySentAsAStringIsRefused", readAs<SetPushNotificationEncryptionKeyRequest>(),
                        Items().int32(3).string("key"), true,
                        "SetPushNotificationEncryptionKeyRequest[Null]",
                        {"Wrong args: \"ArgList[Int32:3, String[3]]\""}},
        MessageReadCase{"KeyPrintsItsLengthAlone", readAs<SetPushNotificationEncryptionKeyRequest>(),
                        Items().int32(3).bytes(QByteArray(32, '\x5a')).int32(7), false,
                        "SetPushNotificationEncryptionKeyRequest[requestId()=3, m_encryptionKey.size()=32]", {}},
        MessageReadCase{"EmptyKeyIsValid", readAs<SetPushNotificationEncryptionKeyRequest>(),
                        Items().int32(3).bytes({}), false,
                        "SetPushNotificationEncryptionKeyRequest[requestId()=3, m_encryptionKey.size()=0]", {}},
        MessageReadCase{"ResponseWithoutErrorItem", readAs<SetVoIPDeviceTokenResponse>(), Items().int32(1), true,
                        "SetVoIPDeviceTokenResponse[Null]", {wrongArgs}}),
    rowName<MessageReadCase>);

TEST(DeviceResponsesTest, CommonErrorReadsBackWithItsCodeAndText)
{
    const ResponseError error = ResponseError::commonError(QStringLiteral("Session expired"));
    // The list from toArgs goes straight into fromArgs, so this covers the argument layout and the
    // packing of the error, not the conversion of a whole message to bytes.
    const SetPushNotificationEncryptionKeyResponse read =
        SetPushNotificationEncryptionKeyResponse::fromArgs(SetPushNotificationEncryptionKeyResponse(3, error).toArgs());
    // A response that carries an error is still not null; null means that the list could not be
    // read.
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.requestId(), 3);
    EXPECT_EQ(read.error().errorCode(), ResponseErrorCode::CommonError);
    EXPECT_EQ(read.error().errorText(), QStringLiteral("Session expired"));
}

} // namespace
