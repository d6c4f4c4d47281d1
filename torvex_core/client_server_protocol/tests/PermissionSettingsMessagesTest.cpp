#include "messages/permission_settings/SetPersonalGlobalPermissionsRequest.h"
#include "messages/permission_settings/SetPersonalGlobalPermissionsResponse.h"
#include "messages/permission_settings/SetPersonalRoomPermissionsRequest.h"
#include "messages/permission_settings/SetPersonalRoomPermissionsResponse.h"
#include "messages/permission_settings/SetSpecificRoomPermissionsRequest.h"
#include "messages/permission_settings/SetSpecificRoomPermissionsResponse.h"

#include "FromArgsReadCase.h"
#include "PermissionSetSamples.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;
using namespace permission_set_samples;

namespace {

const QString permissionReaderLine = QStringLiteral("ArgMap::fromByteArray failed");

class PermissionSettingsReadingTest : public testing::TestWithParam<FromArgsReadCase>
{
};

TEST_P(PermissionSettingsReadingTest, ReadsAsTheRowSays)
{
    expectReadAsTheRowSays(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PermissionSettingsReadingTest,
    testing::Values(
        FromArgsReadCase{"PersonalRoomRequestPrintsRoomBeforeUser",
                         ItemList().int32(1).int64(21).int64(31).bytes(roomPermissions().toByteArray()),
                         readerOf<SetPersonalRoomPermissionsRequest>(), false,
                         "SetPersonalRoomPermissionsRequest[m_roomId=31, m_userId=21, m_personalRoomPermissions=" +
                             roomPermissions().toString() + "]",
                         {}},
        FromArgsReadCase{"SpecificRoomRequestWithBytesThatAreNoMap",
                         ItemList().int32(1).int64(34).bytes(noPermissionMap),
                         readerOf<SetSpecificRoomPermissionsRequest>(), true, "SetSpecificRoomPermissionsRequest[Null]",
                         {permissionReaderLine, wrongArgsOfTheRow}},
        FromArgsReadCase{"PersonalRoomRequestWithBytesThatAreNoMap",
                         ItemList().int32(1).int64(21).int64(31).bytes(noPermissionMap),
                         readerOf<SetPersonalRoomPermissionsRequest>(), true, "SetPersonalRoomPermissionsRequest[Null]",
                         {permissionReaderLine, wrongArgsOfTheRow}},
        FromArgsReadCase{"PersonalGlobalRequestWithBytesThatAreNoMap",
                         ItemList().int32(1).int64(23).bytes(noPermissionMap),
                         readerOf<SetPersonalGlobalPermissionsRequest>(), true,
                         "SetPersonalGlobalPermissionsRequest[Null]", {permissionReaderLine, wrongArgsOfTheRow}},
        FromArgsReadCase{"PermissionsAsAStringAreRefusedOnce",
                         ItemList().int32(1).int64(23).string(QStringLiteral("granted")),
                         readerOf<SetPersonalGlobalPermissionsRequest>(), true,
                         "SetPersonalGlobalPermissionsRequest[Null]", {wrongArgsOfTheRow}},
        FromArgsReadCase{"PersonalGlobalRequestIgnoresAFourthItem",
                         ItemList().int32(1).int64(23).bytes(globalPermissions().toByteArray()).int64(5),
                         readerOf<SetPersonalGlobalPermissionsRequest>(), false,
                         "SetPersonalGlobalPermissionsRequest[m_userId=23, m_personalGlobalPermissions=" +
                             globalPermissions().toString() + "]",
                         {}},
        FromArgsReadCase{"EmptyMapLeavesEveryPermissionInherited", ItemList().int32(1).int64(34).bytes({}),
                         readerOf<SetSpecificRoomPermissionsRequest>(), false,
                         "SetSpecificRoomPermissionsRequest[m_roomId=34, m_specificRoomPermissions=" +
                             RoomPermissions().toString() + "]",
                         {}},
        FromArgsReadCase{"SpecificRoomRequestWithoutTheRoom", ItemList().int32(1),
                         readerOf<SetSpecificRoomPermissionsRequest>(), true, "SetSpecificRoomPermissionsRequest[Null]",
                         {wrongArgsOfTheRow}},
        FromArgsReadCase{"ResponseWithoutErrorItem", ItemList().int32(9), readerOf<SetPersonalGlobalPermissionsResponse>(),
                         true, "SetPersonalGlobalPermissionsResponse[Null]", {wrongArgsOfTheRow}},
        FromArgsReadCase{"Response", ItemList().int32(9).bytes({}), readerOf<SetPersonalGlobalPermissionsResponse>(),
                         false,
                         "SetPersonalGlobalPermissionsResponse[requestId()=9, error()=ResponseError[m_errorCode.name()="
                         "NoError, m_errorText=]]",
                         {}}),
    RowName());

TEST(SetPersonalRoomPermissionsRequestTest, UserIdIsItemOneAndRoomIdItemTwo)
{
    const SetPersonalRoomPermissionsRequest written(5, 21, 31, roomPermissions());
    const ArgList args = written.toArgs();
    qint64 first = 0;
    qint64 second = 0;
    ASSERT_TRUE(args.getInt64(1, &first));
    ASSERT_TRUE(args.getInt64(2, &second));
    EXPECT_EQ(first, 21);
    EXPECT_EQ(second, 31);

    const SetPersonalRoomPermissionsRequest read = SetPersonalRoomPermissionsRequest::fromArgs(args);
    EXPECT_EQ(read.requestId(), 5);
    EXPECT_EQ(read.userId(), 21);
    EXPECT_EQ(read.roomId(), 31);
    EXPECT_EQ(read.personalRoomPermissions(), roomPermissions());
}

TEST(PermissionSettingsNullTest, NullMessagesPrintTheirClassNameAndNull)
{
    EXPECT_EQ(SetSpecificRoomPermissionsRequest().toString(), "SetSpecificRoomPermissionsRequest[Null]");
    EXPECT_EQ(SetPersonalRoomPermissionsRequest().toString(), "SetPersonalRoomPermissionsRequest[Null]");
    EXPECT_EQ(SetPersonalGlobalPermissionsRequest().toString(), "SetPersonalGlobalPermissionsRequest[Null]");
    EXPECT_EQ(SetSpecificRoomPermissionsResponse().toString(), "SetSpecificRoomPermissionsResponse[Null]");
    EXPECT_EQ(SetPersonalRoomPermissionsRequest().personalRoomPermissions(), RoomPermissions());
}

} // namespace
