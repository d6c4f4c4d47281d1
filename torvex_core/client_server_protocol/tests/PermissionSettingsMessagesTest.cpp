/*
 * Checks the messages that set personal and room-specific permissions, both when read from
 * hand-built items and when written out. The table compares null state, printed text and log lines
 * for each item list. Requests print no request id, so the table's texts cannot reveal a wrong
 * one; the round-trip test checks it through requestId(). That test also fixes the places of the
 * user and room ids, and the last one covers default-constructed messages.
 */
#include "messages/permission_settings/SetPersonalGlobalPermissionsRequest.h"
#include "messages/permission_settings/SetPersonalGlobalPermissionsResponse.h"
#include "messages/permission_settings/SetPersonalRoomPermissionsRequest.h"
#include "messages/permission_settings/SetPersonalRoomPermissionsResponse.h"
#include "messages/permission_settings/SetSpecificRoomPermissionsRequest.h"
#include "messages/permission_settings/SetSpecificRoomPermissionsResponse.h"

#include "MessageReadCase.h"
#include "PermissionSetSamples.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;
using namespace permission_set_samples;

namespace {

// Item 0 is the int32 request id. In the first row the items hold user 21 before room 31, yet the
// text prints the room first, so the two orders must not be confused. Bytes that are no map log
// two lines, but a string in that place logs only wrongArgs, as the item's type is already wrong.
// Surplus items are ignored, such as the int64 5. Empty bytes are valid: they give a set with
// every field at 2, or NoError in a response, whereas leaving the item out gives a null message.
INSTANTIATE_TEST_SUITE_P(
    PermissionSettings, MessageReadTest,
    testing::Values(
        MessageReadCase{"PersonalRoomRequestPrintsRoomBeforeUser",
                        readAs<SetPersonalRoomPermissionsRequest>(),
                        Items().int32(1).int64(21).int64(31).bytes(roomPermissions().toByteArray()), false,
                        "SetPersonalRoomPermissionsRequest[m_roomId=31, m_userId=21, m_personalRoomPermissions=" +
                            roomPermissionsText + "]",
                        {}},
        MessageReadCase{"SpecificRoomRequestWithBytesThatAreNoMap",
                        readAs<SetSpecificRoomPermissionsRequest>(),
                        Items().int32(1).int64(34)
                            .bytes(noPermissionMap), true, "SetSpecificRoomPermissionsRequest[Null]",
                        {permissionReaderLine, wrongArgs}},
        MessageReadCase{"PersonalRoomRequestWithBytesThatAreNoMap",
                        readAs<SetPersonalRoomPermissionsRequest>(),
                        Items().int32(1).int64(21).int64(31)
                            .bytes(noPermissionMap), true, "SetPersonalRoomPermissionsRequest[Null]",
                        {permissionReaderLine, wrongArgs}},
        MessageReadCase{"PersonalGlobalRequestWithBytesThatAreNoMap",
                        readAs<SetPersonalGlobalPermissionsRequest>(),
                        Items().int32(1).int64(23).bytes(noPermissionMap), true,
                        "SetPersonalGlobalPermissionsRequest[Null]", {permissionReaderLine, wrongArgs}},
        MessageReadCase{"PermissionsAsAStringAreRefusedOnce",
                        readAs<SetPersonalGlobalPermissionsRequest>(),
                        Items().int32(1).int64(23).string("granted"), true,
                        "SetPersonalGlobalPermissionsRequest[Null]", {wrongArgs}},
        MessageReadCase{"PersonalGlobalRequestIgnoresAFourthItem",
                        readAs<SetPersonalGlobalPermissionsRequest>(),
                        Items().int32(1).int64(23).bytes(globalPermissions().toByteArray()).int64(5), false,
                        "SetPersonalGlobalPermissionsRequest[m_userId=23, m_personalGlobalPermissions=" +
                            globalPermissionsText + "]",
                        {}},
        MessageReadCase{"EmptyMapLeavesEveryPermissionInherited", readAs<SetSpecificRoomPermissionsRequest>(),
                        Items().int32(1).int64(34).bytes({}), false,
                        "SetSpecificRoomPermissionsRequest[m_roomId=34, m_specificRoomPermissions=" +
                            defaultRoomPermissionsText + "]",
                        {}},
        MessageReadCase{"SpecificRoomRequestWithoutTheRoom", readAs<SetSpecificRoomPermissionsRequest>(),
                        Items().int32(1), true, "SetSpecificRoomPermissionsRequest[Null]",
                        {wrongArgs}},
        MessageReadCase{"ResponseWithoutErrorItem", readAs<SetPersonalGlobalPermissionsResponse>(), Items().int32(9),
                        true, "SetPersonalGlobalPermissionsResponse[Null]", {wrongArgs}},
        MessageReadCase{"Response", readAs<SetPersonalGlobalPermissionsResponse>(), Items().int32(9).bytes({}),
                        false,
                        "SetPersonalGlobalPermissionsResponse[requestId()=9, error()=ResponseError[m_errorCode.name()="
                        "NoError, m_errorText=]]",
                        {}}),
    rowName<MessageReadCase>);

// Both ids are int64, so a swap would pass every type check and apply the permissions to the wrong
// user and room.
TEST(SetPersonalRoomPermissionsRequestTest, UserIdIsItemOneAndRoomIdItemTwo)
{
    const SetPersonalRoomPermissionsRequest written(5, 21, 31, roomPermissions());
    const ArgList args = written.toArgs();
    qint64 first = 0;
    qint64 second = 0;
    // ASSERT ends the test if an item is missing or has another type, so the comparisons below
    // work on values that were really read.
    ASSERT_TRUE(args.getInt64(1, &first));
    ASSERT_TRUE(args.getInt64(2, &second));
    EXPECT_EQ(first, 21);
    EXPECT_EQ(second, 31);

    // The round trip alone would not reveal a swap made in both toArgs() and fromArgs(), which is
    // why the raw items are compared first.
    const SetPersonalRoomPermissionsRequest read = SetPersonalRoomPermissionsRequest::fromArgs(args);
    EXPECT_EQ(read.requestId(), 5);
    EXPECT_EQ(read.userId(), 21);
    EXPECT_EQ(read.roomId(), 31);
    EXPECT_EQ(read.personalRoomPermissions(), roomPermissions());
}

// A default-constructed message must print the same [Null] text as one whose items were refused,
// so logs show both alike.
TEST(PermissionSettingsNullTest, NullMessagesPrintTheirClassNameAndNull)
{
    EXPECT_EQ(SetSpecificRoomPermissionsRequest().toString(), "SetSpecificRoomPermissionsRequest[Null]");
    EXPECT_EQ(SetPersonalRoomPermissionsRequest().toString(), "SetPersonalRoomPermissionsRequest[Null]");
    EXPECT_EQ(SetPersonalGlobalPermissionsRequest().toString(), "SetPersonalGlobalPermissionsRequest[Null]");
    EXPECT_EQ(SetSpecificRoomPermissionsResponse().toString(), "SetSpecificRoomPermissionsResponse[Null]");
    // The set of a null request can still be read and leaves every permission inherited.
    EXPECT_EQ(SetPersonalRoomPermissionsRequest().personalRoomPermissions(), RoomPermissions());
}

} // namespace
