/*
 * Checks how the basic permission messages are read, written and shown as text. A set request
 * carries its permissions as one nested byte array after the request id, normally a map from an
 * int16 key to an int8 state. The helpers build such maps and the permission sets they should
 * decode to, and the read table pairs the two. Reading is lenient about what a map leaves out or
 * does not know, but strict about bytes that are not a map.
 */
#include "messages/permissions/BasicGlobalPermissionsRequest.h"
#include "messages/permissions/BasicPrivateRoomPermissionsRequest.h"
#include "messages/permissions/SetBasicGlobalPermissionsRequest.h"
#include "messages/permissions/SetBasicGlobalPermissionsResponse.h"
#include "messages/permissions/SetBasicPrivateRoomPermissionsRequest.h"
#include "messages/permissions/SetBasicPublicRoomPermissionsRequest.h"
#include "serialization/ArgMap.h"

#include "MessageReadCase.h"
#include "PermissionSetSamples.h"

using namespace client_server_protocol;

namespace {

// Fails to decode as an item list, which makes it a test of damaged set bytes, in contrast to
// empty bytes, which are valid.
const QByteArray noArgList = QByteArray::fromHex("ff");

// Builds the nested bytes from raw numbers instead of permission sets, so rows can leave out keys
// or use states that PermissionState does not have.
QByteArray permissionMap(const QList<QPair<qint16, qint8>> &values)
{
    ArgMap map;
    for (const auto &[key, value] : values)
        map.insertInt8(key, value);
    return map.toByteArray();
}

// Decoded form of the map {1:1, 2:0, 4:1}: 1 stands for Granted and 0 for Denied, and the fields
// without a key keep the Inherited of a default set.
GlobalPermissions keysOneTwoAndFour()
{
    GlobalPermissions permissions;
    permissions.m_canCreatePrivateRoom = PermissionState::Granted;
    permissions.m_canCreatePublicRoom = PermissionState::Denied;
    permissions.m_canChangePassword = PermissionState::Granted;
    return permissions;
}

// Decoded form of the two booleans true and false. They set the private and public room creation
// flags in that order; the permissions this form cannot express are Granted, not Inherited as they
// are for keys missing from a map.
GlobalPermissions olderFormPrivateOnly()
{
    GlobalPermissions permissions = GlobalPermissions::allGranted();
    permissions.m_canCreatePublicRoom = PermissionState::Denied;
    return permissions;
}

// In a room set key 1 means sending text messages in the main thread, so the same key number has a
// different meaning than in a global set.
RoomPermissions firstRoomPermissionGranted()
{
    RoomPermissions permissions;
    permissions.m_canSendTextMessagesInMainThread = PermissionState::Granted;
    return permissions;
}

// State 5 is unknown, so key 2 is logged and left Inherited while key 1 still counts. Empty bytes
// are a valid set with everything inherited. Bytes that do not decode make the whole request null
// and log two lines, first from ArgMap and then wrongArgs; a missing or mistyped item logs
// wrongArgs alone. Items after the last one needed are ignored.
INSTANTIATE_TEST_SUITE_P(BasicPermission, MessageReadTest, testing::Values(
    readCase("MissingKeysAreInherited", Items().int32(3).bytes(permissionMap({{1, 1}, {2, 0}, {4, 1}})),
             SetBasicGlobalPermissionsRequest(3, keysOneTwoAndFour())),
    readCase("OlderFormOfTwoFlags", Items().int32(3).bytes(Items().boolean(true).boolean(false).args().toByteArray()),
             SetBasicGlobalPermissionsRequest(3, olderFormPrivateOnly())),
    readCase("EmptyGlobalSetIsAllInherited", Items().int32(3).bytes(QByteArray()),
             SetBasicGlobalPermissionsRequest(3, GlobalPermissions())),
    readCase("EmptyRoomSetIsAllInherited", Items().int32(3).bytes(QByteArray()),
             SetBasicPrivateRoomPermissionsRequest(3, RoomPermissions())),
    readCase("UnknownStateIsInherited", Items().int32(3).bytes(permissionMap({{1, 1}, {2, 5}})),
             SetBasicPublicRoomPermissionsRequest(3, firstRoomPermissionGranted()), {"Unexpected intValue: 5"}),
    readCase("ExtraItemsIgnored", Items().int32(3).bytes(permissionMap({{1, 1}})).int64(9),
             SetBasicPublicRoomPermissionsRequest(3, firstRoomPermissionGranted())),
    readCase("RoomSetBytesNoArgList", Items().int32(3).bytes(noArgList),
             SetBasicPublicRoomPermissionsRequest(), {"ArgMap::fromByteArray failed", wrongArgs}),
    readCase("GlobalSetBytesNoArgList", Items().int32(3).bytes(noArgList),
             SetBasicGlobalPermissionsRequest(), {"ArgMap::fromByteArray failed", wrongArgs}),
    readCase("SetOfAnotherType", Items().int32(3).string("x"), SetBasicPrivateRoomPermissionsRequest(), {wrongArgs}),
    readCase("SetMissing", Items().int32(3), SetBasicGlobalPermissionsRequest(), {wrongArgs}),
    readCase("ReadRequestWithoutItems", ArgList(), BasicGlobalPermissionsRequest(), {wrongArgs}),
    readCase("ReadRequestWithExtraItems", Items().int32(3).string("x").int64(1),
             BasicPrivateRoomPermissionsRequest(3)),
    readCase("Response", Items().int32(3).bytes(noErrorBytes), SetBasicGlobalPermissionsResponse(3, ResponseError())),
    readCase("ResponseWithoutError", Items().int32(3), SetBasicGlobalPermissionsResponse(), {wrongArgs})),
    rowName<MessageReadCase>);

// The request nests the result of the set's own toByteArray without changing it, so a change to
// that format changes this message too.
TEST(BasicPermissionMessageWriteTest, SetIsWrittenInItsOwnByteForm)
{
    const RoomPermissions permissions = firstRoomPermissionGranted();
    EXPECT_EQ(SetBasicPublicRoomPermissionsRequest(3, permissions).toArgs().toByteArray(),
              Items().int32(3).bytes(permissions.toByteArray()).args().toByteArray());
}

// A null request still knows its type and returns a default set, so its getter alone cannot tell
// it from a valid request to inherit everything; isNull() can.
TEST(BasicPermissionMessageWriteTest, NullSetRequestHoldsAllInherited)
{
    const SetBasicGlobalPermissionsRequest request;
    EXPECT_TRUE(request.isNull());
    EXPECT_EQ(request.type(), NetworkMessageType::SetBasicGlobalPermissionsRequest);
    EXPECT_EQ(request.basicGlobalPermissions(), GlobalPermissions());
    EXPECT_EQ(SetBasicPrivateRoomPermissionsRequest().basicPrivateRoomPermissions(), RoomPermissions());
}

// The set requests print their permissions but not the request id, whereas the plain read request
// prints its id. States are shown by name, so permissions nobody set appear as Inherited instead
// of being left out.
INSTANTIATE_TEST_SUITE_P(BasicPermission, MessageTextTest, testing::Values(
    MessageTextCase{"ReadRequestShowsRequestId", std::make_shared<BasicGlobalPermissionsRequest>(3),
                    "BasicGlobalPermissionsRequest[requestId()=3]"},
    MessageTextCase{"SetRequestShowsTheSet", std::make_shared<SetBasicGlobalPermissionsRequest>(3, keysOneTwoAndFour()),
                    "SetBasicGlobalPermissionsRequest[m_basicGlobalPermissions=GlobalPermissions["
                    "m_canCreatePrivateRoom.name()=Granted, m_canCreatePublicRoom.name()=Denied, "
                    "m_canSeeOtherUsersPropertiesPersonalDetails.name()=Inherited, "
                    "m_canChangePassword.name()=Granted, m_uiCanSeeTaskBoard.name()=Inherited, "
                    "m_uiCanSeeMeetingBoard.name()=Inherited, m_canRenewWebApiAccessToken.name()=Inherited]]"},
    MessageTextCase{"RoomSetRequestShowsTheSet",
                    std::make_shared<SetBasicPrivateRoomPermissionsRequest>(3, RoomPermissions()),
                    "SetBasicPrivateRoomPermissionsRequest[m_basicPrivateRoomPermissions="
                        + permission_set_samples::defaultRoomPermissionsText + "]"},
    MessageTextCase{"NullSetRequest", std::make_shared<SetBasicPublicRoomPermissionsRequest>(),
                    "SetBasicPublicRoomPermissionsRequest[Null]"},
    MessageTextCase{"Response",
                    std::make_shared<SetBasicGlobalPermissionsResponse>(4, ResponseError::commonError("Denied")),
                    "SetBasicGlobalPermissionsResponse[requestId()=4, error()=ResponseError[m_errorCode.name()="
                    "CommonError, m_errorText=Denied]]"}),
    rowName<MessageTextCase>);

} // namespace
