/*
 * Checks how the permission responses are read from item lists, printed and written back. The
 * table feeds hand-built items to a reader and states the expected null state, text and log lines.
 * The separate tests cover what the table does not: the set held by a null response, the items
 * written by toArgs(), and a round trip through fromArgs().
 */
#include "messages/permission_responses/BasicGlobalPermissionsResponse.h"
#include "messages/permission_responses/BasicPrivateRoomPermissionsResponse.h"
#include "messages/permission_responses/BasicPublicRoomPermissionsResponse.h"
#include "messages/permission_responses/RenewWebApiAccessTokenResponse.h"

#include "MessageReadCase.h"
#include "PermissionSetSamples.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;
using namespace permission_set_samples;

namespace {

// The flag after the items is true in just the rows whose text ends in [Null]. Bytes that are no
// map log two lines, the map reader's and then the message's own, while a missing set logs the
// second alone. In the fourth row the extra empty byte item is ignored. The last row is refused
// because its request id is an int64, and the log shows the token as ByteArray[5], its length
// without its content.
INSTANTIATE_TEST_SUITE_P(
    PermissionResponses, MessageReadTest,
    testing::Values(
        MessageReadCase{"GlobalSetWithBytesThatAreNoMap", readAs<BasicGlobalPermissionsResponse>(),
                        Items().int32(1).bytes(noPermissionMap), true, "BasicGlobalPermissionsResponse[Null]",
                        {permissionReaderLine, wrongArgs}},
        MessageReadCase{"PublicRoomSetWithBytesThatAreNoMap", readAs<BasicPublicRoomPermissionsResponse>(),
                        Items().int32(1).bytes(noPermissionMap), true,
                        "BasicPublicRoomPermissionsResponse[Null]", {permissionReaderLine, wrongArgs}},
        MessageReadCase{"PrivateRoomSetWithoutTheSet", readAs<BasicPrivateRoomPermissionsResponse>(),
                        Items().int32(1), true,
                        "BasicPrivateRoomPermissionsResponse[Null]", {wrongArgs}},
        MessageReadCase{"GlobalSetIsReadWithoutAnErrorItem",
                        readAs<BasicGlobalPermissionsResponse>(),
                        Items().int32(1).bytes(globalPermissions().toByteArray()).bytes({}), false,
                        "BasicGlobalPermissionsResponse[requestId()=1, " + noErrorField +
                            ", m_basicGlobalPermissions=" + globalPermissionsText + "]",
                        {}},
        MessageReadCase{"EmptyTokenIsAValidResponse", readAs<RenewWebApiAccessTokenResponse>(),
                        Items().int32(4).bytes({}), false,
                        "RenewWebApiAccessTokenResponse[requestId()=4, " + noErrorField + ", m_webApiAccessToken.size()=0]",
                        {}},
        MessageReadCase{"RefusedTokenShowsItsLengthAlone", readAs<RenewWebApiAccessTokenResponse>(),
                        Items().int64(4).bytes("token"), true, "RenewWebApiAccessTokenResponse[Null]",
                        {"Wrong args: \"ArgList[Int64:4, ByteArray[5]]\""}}),
    rowName<MessageReadCase>);

// The getters can be called on a null response: each returns a default set, in which no permission
// is granted or denied.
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
    // The items carry only the id and the set, so the full bytes must differ by something outside
    // them, or a receiver could not tell the two classes apart.
    EXPECT_NE(BasicPublicRoomPermissionsResponse(6, roomPermissions()).toByteArray(false),
              BasicPrivateRoomPermissionsResponse(6, roomPermissions()).toByteArray(false));
}

TEST(BasicPermissionsResponseTest, ReadBackGivesTheSameSet)
{
    const BasicPrivateRoomPermissionsResponse written(6, roomPermissions());
    const BasicPrivateRoomPermissionsResponse read = BasicPrivateRoomPermissionsResponse::fromArgs(written.toArgs());
    EXPECT_EQ(read.requestId(), 6);
    // The response was built without an error, and reading it back must yield the default one.
    EXPECT_EQ(read.error(), ResponseError());
    EXPECT_EQ(read.basicPrivateRoomPermissions(), roomPermissions());
}

} // namespace
