#include "messages/rooms/AddUserToPublicRoomsRequest.h"
#include "messages/rooms/AddUserToPublicRoomsResponse.h"
#include "messages/rooms/ClonePublicRoomRequest.h"
#include "messages/rooms/ClonePublicRoomResponse.h"
#include "messages/rooms/CreatePrivateRoomRequest.h"
#include "messages/rooms/CreatePublicRoomRequest.h"
#include "messages/rooms/DeleteRoomRequest.h"
#include "messages/rooms/DeleteRoomResponse.h"
#include "messages/rooms/RenamePublicRoomRequest.h"
#include "messages/rooms/SetAutoAddNewUsersToRoomRequest.h"
#include "messages/rooms/SetCanUsersSelfRemoveFromRoomRequest.h"
#include "messages/rooms/SetPublicRoomModeratorRequest.h"
#include "messages/rooms/SetRoomArchivedRequest.h"
#include "messages/rooms/SetRoomNotificationsMutedRequest.h"
#include "messages/rooms/SetRoomPinnedRequest.h"

#include "MessageCaseTables.h"

using namespace client_server_protocol;

namespace {

const QByteArray noError;
const QString noErrorText = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");

class RoomMessageReadTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(RoomMessageReadTest, GivesTheFieldsOrTheNullMessage)
{
    expectReadCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Lists, RoomMessageReadTest, testing::Values(
    readCase("PinnedFlagLeftOutReadsAsFalse", ArgListOf(qint32(7), qint64(5)), SetRoomPinnedRequest(7, 5, false)),
    readCase("PinnedFlagAsThirdItem", ArgListOf(qint32(7), qint64(5), true), SetRoomPinnedRequest(7, 5, true)),
    readCase("PinnedFlagNotLookedAtWithAFourthItem", ArgListOf(qint32(7), qint64(5), true, true),
             SetRoomPinnedRequest(7, 5, false)),
    wrongCase<SetRoomArchivedRequest>("ArchivedFlagOfAnotherType", ArgListOf(qint32(7), qint64(5), qint8(1))),
    readCase("ArchivedThirdItemNotLookedAtWithAFourth", ArgListOf(qint32(7), qint64(5), qint8(1), QString()),
             SetRoomArchivedRequest(7, 5, false)),
    readCase("MutedFlagAsThirdItem", ArgListOf(qint32(7), qint64(5), true),
             SetRoomNotificationsMutedRequest(7, 5, true)),
    wrongCase<SetRoomNotificationsMutedRequest>("MutedWithoutRoom", ArgListOf(qint32(7))),
    wrongCase<SetPublicRoomModeratorRequest>("ModeratorFlagHasNoDefault", ArgListOf(qint32(7), qint64(5), qint64(6))),
    readCase("ModeratorWithExtraItem", ArgListOf(qint32(7), qint64(5), qint64(6), true, qint8(0)),
             SetPublicRoomModeratorRequest(7, 5, 6, true)),
    wrongCase<CreatePublicRoomRequest>("RoomNameOfAnotherType", ArgListOf(qint32(7), qint64(5))),
    readCase("RoomNameWithExtraItem", ArgListOf(qint32(7), QStringLiteral("Ops"), qint64(5)),
             CreatePublicRoomRequest(7, QStringLiteral("Ops"))),
    wrongCase<DeleteRoomRequest>("EmptyList", ArgList()),
    wrongCase<CreatePrivateRoomRequest>("RequestIdAlone", ArgListOf(qint32(7))),
    wrongCase<RenamePublicRoomRequest>("RequestIdOfAnotherType", ArgListOf(qint64(7), qint64(5), QStringLiteral("a"))),
    readCase("SequentialFlagRequest", ArgListOf(qint32(7), qint64(5), true),
             SetAutoAddNewUsersToRoomRequest(7, 5, true)),
    wrongCase<SetAutoAddNewUsersToRoomRequest>("SequentialFlagMissing", ArgListOf(qint32(7), qint64(5))),
    wrongCase<SetCanUsersSelfRemoveFromRoomRequest>("SequentialFlagOfAnotherType",
                                                    ArgListOf(qint32(7), qint64(5), qint32(1))),
    readCase("CloneRequest", ArgListOf(qint32(7), qint64(5), QStringLiteral("Copy")),
             ClonePublicRoomRequest(7, 5, QStringLiteral("Copy"))),
    readCase("RoomIdsEmpty", ArgListOf(qint32(7), qint64(5), QList<qint64>()),
             AddUserToPublicRoomsRequest(7, 5, {})),
    readCase("RoomIdsKeepOrderAndRepeats", ArgListOf(qint32(7), qint64(5), QList<qint64>{9, 2, 9}),
             AddUserToPublicRoomsRequest(7, 5, {9, 2, 9})),
    wrongCase<AddUserToPublicRoomsRequest>("RoomIdsMissing", ArgListOf(qint32(7), qint64(5))),
    readCase("ErrorOnlyResponse", ArgListOf(qint32(7), noError), DeleteRoomResponse(7, ResponseError())),
    wrongCase<DeleteRoomResponse>("ErrorOnlyResponseWithoutError", ArgListOf(qint32(7))),
    readCase("CloneCreatedRoom", ArgListOf(qint32(7), noError, qint64(13)), ClonePublicRoomResponse(7, 13)),
    wrongCase<ClonePublicRoomResponse>("CloneWithoutRoomId", ArgListOf(qint32(7), noError)),
    readCase("UserAddedToRooms", ArgListOf(qint32(7), noError, QList<qint64>{3, 4}),
             AddUserToPublicRoomsResponse(7, ResponseError(), {3, 4})),
    wrongCase<AddUserToPublicRoomsResponse>("UserAddedToRoomsMissing", ArgListOf(qint32(7), noError))),
    caseName<ReadCase>);

TEST(RoomMessageWriteTest, FlagRequestsAlwaysWriteTheirFlag)
{
    EXPECT_EQ(SetRoomArchivedRequest(7, 5, false).toArgs().count(), 3);
    EXPECT_EQ(SetRoomPinnedRequest().toArgs().count(), 3);
    EXPECT_EQ(SetRoomNotificationsMutedRequest(7, 5, true).toArgs().toByteArray(),
              ArgListOf(qint32(7), qint64(5), true).toByteArray());
}

TEST(RoomMessageWriteTest, EmptyRoomIdListIsWrittenAsAnEmptyVector)
{
    EXPECT_EQ(AddUserToPublicRoomsRequest(7, 5, {}).toArgs().toByteArray(),
              ArgListOf(qint32(7), qint64(5), QList<qint64>()).toByteArray());
}

TEST(RoomMessageWriteTest, FailedCloneCarriesNoRoomId)
{
    const ClonePublicRoomResponse failed(7, ResponseError::commonError(QStringLiteral("Denied")));
    EXPECT_EQ(failed.createdRoomId(), -1);
    qint64 written = 0;
    ASSERT_TRUE(failed.toArgs().getInt64(2, &written));
    EXPECT_EQ(written, -1);
    EXPECT_EQ(ClonePublicRoomResponse::fromArgs(failed.toArgs()).createdRoomId(), -1);
    EXPECT_EQ(ClonePublicRoomResponse().createdRoomId(), -1);
    EXPECT_EQ(ClonePublicRoomResponse(7, 13).error(), ResponseError());
}

TEST(RoomMessageWriteTest, NullMessagesHoldEmptyFields)
{
    EXPECT_EQ(SetPublicRoomModeratorRequest().toArgs().toByteArray(),
              ArgListOf(qint32(0), qint64(0), qint64(0), false).toByteArray());
    EXPECT_EQ(AddUserToPublicRoomsResponse().toArgs().toByteArray(),
              ArgListOf(qint32(0), noError, QList<qint64>()).toByteArray());
}

class RoomMessageTextTest : public testing::TestWithParam<TextFormCase>
{
};

TEST_P(RoomMessageTextTest, PrintsTheNamedFields)
{
    EXPECT_EQ(GetParam().message->toString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Messages, RoomMessageTextTest, testing::Values(
    TextFormCase{"NullRequest", std::make_shared<DeleteRoomRequest>(), "DeleteRoomRequest[Null]"},
    TextFormCase{"RequestWithoutRequestId", std::make_shared<DeleteRoomRequest>(4, 12), "DeleteRoomRequest[m_roomId=12]"},
    TextFormCase{"ModeratorShowsRequestId", std::make_shared<SetPublicRoomModeratorRequest>(3, 5, 6, true),
                 "SetPublicRoomModeratorRequest[requestId()=3, m_roomId=5, m_targetUserId=6, m_isModerator=true]"},
    TextFormCase{"PinnedHidesRequestId", std::make_shared<SetRoomPinnedRequest>(3, 5, true),
                 "SetRoomPinnedRequest[m_roomId=5, m_isRoomPinned=true]"},
    TextFormCase{"RoomName", std::make_shared<CreatePublicRoomRequest>(3, QStringLiteral("Ops team")),
                 "CreatePublicRoomRequest[m_roomName=Ops team]"},
    TextFormCase{"SelfRemoval", std::make_shared<SetCanUsersSelfRemoveFromRoomRequest>(3, 5, false),
                 "SetCanUsersSelfRemoveFromRoomRequest[m_roomId=5, m_canUsersSelfRemoveFromRoom=false]"},
    TextFormCase{"Clone", std::make_shared<ClonePublicRoomRequest>(3, 5, QStringLiteral("Copy")),
                 "ClonePublicRoomRequest[m_roomIdToBeCloned=5, m_clonedRoomName=Copy]"},
    TextFormCase{"RoomIds", std::make_shared<AddUserToPublicRoomsRequest>(3, 7, QList<qint64>{1, 2}),
                 "AddUserToPublicRoomsRequest[m_userId=7, m_roomIds={1, 2}]"},
    TextFormCase{"ErrorOnlyResponse", std::make_shared<DeleteRoomResponse>(4, ResponseError()),
                 "DeleteRoomResponse[requestId()=4, error()=" + noErrorText + "]"},
    TextFormCase{"CloneResponse", std::make_shared<ClonePublicRoomResponse>(4, 9),
                 "ClonePublicRoomResponse[requestId()=4, error()=" + noErrorText + ", m_createdRoomId=9]"},
    TextFormCase{"NullCloneResponse", std::make_shared<ClonePublicRoomResponse>(), "ClonePublicRoomResponse[Null]"},
    TextFormCase{"RoomsResponse",
                 std::make_shared<AddUserToPublicRoomsResponse>(4, ResponseError::commonError("x"), QList<qint64>{5}),
                 "AddUserToPublicRoomsResponse[requestId()=4, error()=ResponseError[m_errorCode.name()=CommonError, "
                 "m_errorText=x], m_userAddedToRoomIds={5}]"}),
    caseName<TextFormCase>);

} // namespace
