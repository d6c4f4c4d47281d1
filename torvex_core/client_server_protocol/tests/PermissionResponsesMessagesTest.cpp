#include "messages/permission_responses/BasicGlobalPermissionsResponse.h"
#include "messages/permission_responses/BasicPrivateRoomPermissionsResponse.h"
#include "messages/permission_responses/BasicPublicRoomPermissionsResponse.h"
#include "messages/permission_responses/RenewWebApiAccessTokenResponse.h"

#include "FromArgsReadCase.h"
#include "PermissionSetSamples.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;
using namespace permission_set_samples;

namespace {

const QString noError = QStringLiteral("error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]");
const QString permissionReaderLine = QStringLiteral("ArgMap::fromByteArray failed");

class PermissionResponsesReadingTest : public testing::TestWithParam<FromArgsReadCase>
{
};

TEST_P(PermissionResponsesReadingTest, ReadsAsTheRowSays)
{
    expectReadAsTheRowSays(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PermissionResponsesReadingTest,
    testing::Values(
        FromArgsReadCase{"GlobalSetWithBytesThatAreNoMap", ItemList().int32(1).bytes(noPermissionMap),
                         readerOf<BasicGlobalPermissionsResponse>(), true, "BasicGlobalPermissionsResponse[Null]",
                         {permissionReaderLine, wrongArgsOfTheRow}},
        FromArgsReadCase{"PublicRoomSetWithBytesThatAreNoMap", ItemList().int32(1).bytes(noPermissionMap),
                         readerOf<BasicPublicRoomPermissionsResponse>(), true,
                         "BasicPublicRoomPermissionsResponse[Null]", {permissionReaderLine, wrongArgsOfTheRow}},
        FromArgsReadCase{"PrivateRoomSetWithoutTheSet", ItemList().int32(1),
                         readerOf<BasicPrivateRoomPermissionsResponse>(), true,
                         "BasicPrivateRoomPermissionsResponse[Null]", {wrongArgsOfTheRow}},
        FromArgsReadCase{"GlobalSetIsReadWithoutAnErrorItem",
                         ItemList().int32(1).bytes(globalPermissions().toByteArray()).bytes({}),
                         readerOf<BasicGlobalPermissionsResponse>(), false,
                         "BasicGlobalPermissionsResponse[requestId()=1, " + noError +
                             ", m_basicGlobalPermissions=" + globalPermissions().toString() + "]",
                         {}},
        FromArgsReadCase{"EmptyTokenIsAValidResponse", ItemList().int32(4).bytes({}),
                         readerOf<RenewWebApiAccessTokenResponse>(), false,
                         "RenewWebApiAccessTokenResponse[requestId()=4, " + noError + ", m_webApiAccessToken.size()=0]",
                         {}},
        FromArgsReadCase{"RefusedTokenShowsItsLengthAlone", ItemList().int64(4).bytes("token"),
                         readerOf<RenewWebApiAccessTokenResponse>(), true, "RenewWebApiAccessTokenResponse[Null]",
                         {"Wrong args: \"ArgList[Int64:4, ByteArray[5]]\""}}),
    RowName());

TEST(BasicPermissionsResponseTest, NullResponseHoldsEveryPermissionInherited)
{
    EXPECT_EQ(BasicGlobalPermissionsResponse().basicGlobalPermissions(), GlobalPermissions());
    EXPECT_EQ(BasicPublicRoomPermissionsResponse().basicPublicRoomPermissions(), RoomPermissions());
    EXPECT_EQ(BasicPrivateRoomPermissionsResponse().basicPrivateRoomPermissions(), RoomPermissions());
}

TEST(BasicPermissionsResponseTest, PublicAndPrivateRoomResponsesWriteTheSameItems)
{
    const QByteArray publicBytes = BasicPublicRoomPermissionsResponse(6, roomPermissions()).toArgs().toByteArray();
    const QByteArray privateBytes = BasicPrivateRoomPermissionsResponse(6, roomPermissions()).toArgs().toByteArray();
    EXPECT_EQ(publicBytes, privateBytes);
    EXPECT_NE(BasicPublicRoomPermissionsResponse(6, roomPermissions()).toByteArray(false),
              BasicPrivateRoomPermissionsResponse(6, roomPermissions()).toByteArray(false));
}

TEST(BasicPermissionsResponseTest, ReadBackGivesTheSameSet)
{
    const BasicPrivateRoomPermissionsResponse written(6, roomPermissions());
    const BasicPrivateRoomPermissionsResponse read = BasicPrivateRoomPermissionsResponse::fromArgs(written.toArgs());
    EXPECT_EQ(read.requestId(), 6);
    EXPECT_EQ(read.error(), ResponseError());
    EXPECT_EQ(read.basicPrivateRoomPermissions(), roomPermissions());
}

} // namespace
