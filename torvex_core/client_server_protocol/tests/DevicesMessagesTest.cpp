#include "messages/devices/SetPushNotificationEncryptionKeyRequest.h"
#include "messages/devices/SetPushNotificationEncryptionKeyResponse.h"
#include "messages/devices/SetVoIPDeviceTokenRequest.h"
#include "messages/devices/SetVoIPDeviceTokenResponse.h"

#include "FromArgsReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

class DevicesReadingTest : public testing::TestWithParam<FromArgsReadCase>
{
};

TEST_P(DevicesReadingTest, ReadsAsTheRowSays)
{
    expectReadAsTheRowSays(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DevicesReadingTest,
    testing::Values(
        FromArgsReadCase{"TokenSentAsBytesIsRefused", ItemList().int32(1).bytes("tok"),
                         readerOf<SetVoIPDeviceTokenRequest>(), true, "SetVoIPDeviceTokenRequest[Null]",
                         {"Wrong args: \"ArgList[Int32:1, ByteArray[3]]\""}},
        FromArgsReadCase{"TokenPrintsItsLengthAlone", ItemList().int32(1).string(QStringLiteral("device-token")),
                         readerOf<SetVoIPDeviceTokenRequest>(), false,
                         "SetVoIPDeviceTokenRequest[requestId()=1, m_voIPDeviceToken.length()=12]", {}},
        FromArgsReadCase{"EmptyTokenIsValid", ItemList().int32(1).string(QString()),
                         readerOf<SetVoIPDeviceTokenRequest>(), false,
                         "SetVoIPDeviceTokenRequest[requestId()=1, m_voIPDeviceToken.length()=0]", {}},
        FromArgsReadCase{"KeySentAsAStringIsRefused", ItemList().int32(3).string(QStringLiteral("key")),
                         readerOf<SetPushNotificationEncryptionKeyRequest>(), true,
                         "SetPushNotificationEncryptionKeyRequest[Null]",
                         {"Wrong args: \"ArgList[Int32:3, String[3]]\""}},
        FromArgsReadCase{"KeyPrintsItsLengthAlone", ItemList().int32(3).bytes(QByteArray(32, '\x5a')).int32(7),
                         readerOf<SetPushNotificationEncryptionKeyRequest>(), false,
                         "SetPushNotificationEncryptionKeyRequest[requestId()=3, m_encryptionKey.size()=32]", {}},
        FromArgsReadCase{"EmptyKeyIsValid", ItemList().int32(3).bytes({}),
                         readerOf<SetPushNotificationEncryptionKeyRequest>(), false,
                         "SetPushNotificationEncryptionKeyRequest[requestId()=3, m_encryptionKey.size()=0]", {}},
        FromArgsReadCase{"ResponseWithoutErrorItem", ItemList().int32(1), readerOf<SetVoIPDeviceTokenResponse>(), true,
                         "SetVoIPDeviceTokenResponse[Null]", {wrongArgsOfTheRow}}),
    RowName());

TEST(DeviceResponsesTest, CommonErrorReadsBackWithItsCodeAndText)
{
    const ResponseError error = ResponseError::commonError(QStringLiteral("Session expired"));
    const SetPushNotificationEncryptionKeyResponse read =
        SetPushNotificationEncryptionKeyResponse::fromArgs(SetPushNotificationEncryptionKeyResponse(3, error).toArgs());
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.requestId(), 3);
    EXPECT_EQ(read.error().errorCode(), ResponseErrorCode::CommonError);
    EXPECT_EQ(read.error().errorText(), QStringLiteral("Session expired"));
}

} // namespace
