#include "messages/permissions/BasicGlobalPermissionsRequest.h"
#include "messages/permissions/BasicPrivateRoomPermissionsRequest.h"
#include "messages/permissions/SetBasicGlobalPermissionsRequest.h"
#include "messages/permissions/SetBasicGlobalPermissionsResponse.h"
#include "messages/permissions/SetBasicPrivateRoomPermissionsRequest.h"
#include "messages/permissions/SetBasicPublicRoomPermissionsRequest.h"
#include "serialization/ArgMap.h"

#include "MessageCaseTables.h"

using namespace client_server_protocol;

namespace {

const QByteArray noError;
const QByteArray noArgList = QByteArray::fromHex("ff");

QByteArray permissionMap(const QList<QPair<qint16, qint8>> &values)
{
    ArgMap map;
    for (const auto &[key, value] : values)
        map.insertInt8(key, value);
    return map.toByteArray();
}

GlobalPermissions keysOneTwoAndFour()
{
    GlobalPermissions permissions;
    permissions.m_canCreatePrivateRoom = PermissionState::Granted;
    permissions.m_canCreatePublicRoom = PermissionState::Denied;
    permissions.m_canChangePassword = PermissionState::Granted;
    return permissions;
}

GlobalPermissions olderFormPrivateOnly()
{
    GlobalPermissions permissions = GlobalPermissions::allGranted();
    permissions.m_canCreatePublicRoom = PermissionState::Denied;
    return permissions;
}

RoomPermissions firstRoomPermissionGranted()
{
    RoomPermissions permissions;
    permissions.m_canSendTextMessagesInMainThread = PermissionState::Granted;
    return permissions;
}

class BasicPermissionMessageReadTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(BasicPermissionMessageReadTest, GivesTheFieldsOrTheNullMessage)
{
    expectReadCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Lists, BasicPermissionMessageReadTest, testing::Values(
    readCase("MissingKeysAreInherited", ArgListOf(qint32(3), permissionMap({{1, 1}, {2, 0}, {4, 1}})),
             SetBasicGlobalPermissionsRequest(3, keysOneTwoAndFour())),
    readCase("OlderFormOfTwoFlags", ArgListOf(qint32(3), ArgListOf(true, false).toByteArray()),
             SetBasicGlobalPermissionsRequest(3, olderFormPrivateOnly())),
    readCase("EmptyGlobalSetIsAllInherited", ArgListOf(qint32(3), QByteArray()),
             SetBasicGlobalPermissionsRequest(3, GlobalPermissions())),
    readCase("EmptyRoomSetIsAllInherited", ArgListOf(qint32(3), QByteArray()),
             SetBasicPrivateRoomPermissionsRequest(3, RoomPermissions())),
    readCase("UnknownStateIsInherited", ArgListOf(qint32(3), permissionMap({{1, 1}, {2, 5}})),
             SetBasicPublicRoomPermissionsRequest(3, firstRoomPermissionGranted()), {"Unexpected intValue: 5"}),
    readCase("ExtraItemsIgnored", ArgListOf(qint32(3), permissionMap({{1, 1}}), qint64(9)),
             SetBasicPublicRoomPermissionsRequest(3, firstRoomPermissionGranted())),
    wrongCase<SetBasicPublicRoomPermissionsRequest>("RoomSetBytesNoArgList", ArgListOf(qint32(3), noArgList),
                                                    {"ArgMap::fromByteArray failed"}),
    wrongCase<SetBasicGlobalPermissionsRequest>("GlobalSetBytesNoArgList", ArgListOf(qint32(3), noArgList),
                                                {"ArgMap::fromByteArray failed"}),
    wrongCase<SetBasicPrivateRoomPermissionsRequest>("SetOfAnotherType", ArgListOf(qint32(3), QStringLiteral("x"))),
    wrongCase<SetBasicGlobalPermissionsRequest>("SetMissing", ArgListOf(qint32(3))),
    wrongCase<BasicGlobalPermissionsRequest>("ReadRequestWithoutItems", ArgList()),
    readCase("ReadRequestWithExtraItems", ArgListOf(qint32(3), QStringLiteral("x"), qint64(1)),
             BasicPrivateRoomPermissionsRequest(3)),
    readCase("Response", ArgListOf(qint32(3), noError), SetBasicGlobalPermissionsResponse(3, ResponseError())),
    wrongCase<SetBasicGlobalPermissionsResponse>("ResponseWithoutError", ArgListOf(qint32(3)))),
    caseName<ReadCase>);

TEST(BasicPermissionMessageWriteTest, SetIsWrittenInItsOwnByteForm)
{
    const RoomPermissions permissions = firstRoomPermissionGranted();
    EXPECT_EQ(SetBasicPublicRoomPermissionsRequest(3, permissions).toArgs().toByteArray(),
              ArgListOf(qint32(3), permissions.toByteArray()).toByteArray());
}

TEST(BasicPermissionMessageWriteTest, NullSetRequestHoldsAllInherited)
{
    const SetBasicGlobalPermissionsRequest request;
    EXPECT_TRUE(request.isNull());
    EXPECT_EQ(request.type(), NetworkMessageType::SetBasicGlobalPermissionsRequest);
    EXPECT_EQ(request.basicGlobalPermissions(), GlobalPermissions());
    EXPECT_EQ(SetBasicPrivateRoomPermissionsRequest().basicPrivateRoomPermissions(), RoomPermissions());
}

class BasicPermissionMessageTextTest : public testing::TestWithParam<TextFormCase>
{
};

TEST_P(BasicPermissionMessageTextTest, PrintsTheNamedFields)
{
    EXPECT_EQ(GetParam().message->toString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Messages, BasicPermissionMessageTextTest, testing::Values(
    TextFormCase{"ReadRequestShowsRequestId", std::make_shared<BasicGlobalPermissionsRequest>(3),
                 "BasicGlobalPermissionsRequest[requestId()=3]"},
    TextFormCase{"SetRequestShowsTheSet", std::make_shared<SetBasicGlobalPermissionsRequest>(3, keysOneTwoAndFour()),
                 "SetBasicGlobalPermissionsRequest[m_basicGlobalPermissions=" + keysOneTwoAndFour().toString() + "]"},
    TextFormCase{"RoomSetRequestShowsTheSet", std::make_shared<SetBasicPrivateRoomPermissionsRequest>(3, RoomPermissions()),
                 "SetBasicPrivateRoomPermissionsRequest[m_basicPrivateRoomPermissions=" + RoomPermissions().toString() +
                     "]"},
    TextFormCase{"NullSetRequest", std::make_shared<SetBasicPublicRoomPermissionsRequest>(),
                 "SetBasicPublicRoomPermissionsRequest[Null]"},
    TextFormCase{"Response",
                 std::make_shared<SetBasicGlobalPermissionsResponse>(4, ResponseError::commonError("Denied")),
                 "SetBasicGlobalPermissionsResponse[requestId()=4, error()=ResponseError[m_errorCode.name()="
                 "CommonError, m_errorText=Denied]]"}),
    caseName<TextFormCase>);

} // namespace
