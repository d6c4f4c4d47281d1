/*
 * Checks how room messages are read from argument lists, written back and shown as debug text. The
 * read cases set a list of items against the message it should produce, where a
 * default-constructed message together with wrongArgs stands for a rejected list. The write tests
 * then fix what goes out, including the items that null and failed messages still write. Reading
 * is more tolerant than writing: some flags may be absent on input but are written in any case.
 */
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

#include "MessageReadCase.h"

using namespace client_server_protocol;

namespace {

// Two styles of reading meet here. The pinned, archived and muted requests look at their flag only
// if the list has exactly three items: with two it is false, and with four it is also false,
// whatever the third item holds. So int8(1) as third item is rejected in a list of three but
// passes unnoticed in a list of four. The other requests need each of their items with the right
// type and ignore surplus ones at the end, so a missing moderator flag makes the message null
// instead of false.
INSTANTIATE_TEST_SUITE_P(Room, MessageReadTest, testing::Values(
    readCase("PinnedFlagLeftOutReadsAsFalse", Items().int32(7).int64(5), SetRoomPinnedRequest(7, 5, false)),
    readCase("PinnedFlagAsThirdItem", Items().int32(7).int64(5).boolean(true), SetRoomPinnedRequest(7, 5, true)),
    readCase("PinnedFlagNotLookedAtWithAFourthItem", Items().int32(7).int64(5).boolean(true).boolean(true),
             SetRoomPinnedRequest(7, 5, false)),
    readCase("ArchivedFlagOfAnotherType", Items().int32(7).int64(5).int8(1), SetRoomArchivedRequest(), {wrongArgs}),
    readCase("ArchivedThirdItemNotLookedAtWithAFourth", Items().int32(7).int64(5).int8(1).string(QString()),
             SetRoomArchivedRequest(7, 5, false)),
    readCase("MutedFlagAsThirdItem", Items().int32(7).int64(5).boolean(true),
             SetRoomNotificationsMutedRequest(7, 5, true)),
    readCase("MutedWithoutRoom", Items().int32(7), SetRoomNotificationsMutedRequest(), {wrongArgs}),
    readCase("ModeratorFlagHasNoDefault", Items().int32(7).int64(5).int64(6),
             SetPublicRoomModeratorRequest(), {wrongArgs}),
    readCase("ModeratorWithExtraItem", Items().int32(7).int64(5).int64(6).boolean(true).int8(0),
             SetPublicRoomModeratorRequest(7, 5, 6, true)),
    readCase("RoomNameOfAnotherType", Items().int32(7).int64(5), CreatePublicRoomRequest(), {wrongArgs}),
    readCase("RoomNameWithExtraItem", Items().int32(7).string("Ops").int64(5),
             CreatePublicRoomRequest(7, QStringLiteral("Ops"))),
    readCase("EmptyList", ArgList(), DeleteRoomRequest(), {wrongArgs}),
    readCase("RequestIdAlone", Items().int32(7), CreatePrivateRoomRequest(), {wrongArgs}),
    readCase("RequestIdOfAnotherType", Items().int64(7).int64(5).string("a"), RenamePublicRoomRequest(), {wrongArgs}),
    readCase("SequentialFlagRequest", Items().int32(7).int64(5).boolean(true),
             SetAutoAddNewUsersToRoomRequest(7, 5, true)),
    readCase("SequentialFlagMissing", Items().int32(7).int64(5), SetAutoAddNewUsersToRoomRequest(), {wrongArgs}),
    readCase("SequentialFlagOfAnotherType", Items().int32(7).int64(5).int32(1),
             SetCanUsersSelfRemoveFromRoomRequest(), {wrongArgs}),
    readCase("CloneRequest", Items().int32(7).int64(5).string("Copy"),
             ClonePublicRoomRequest(7, 5, QStringLiteral("Copy"))),
    readCase("RoomIdsEmpty", Items().int32(7).int64(5).int64s({}),
             AddUserToPublicRoomsRequest(7, 5, {})),
    readCase("RoomIdsKeepOrderAndRepeats", Items().int32(7).int64(5).int64s({9, 2, 9}),
             AddUserToPublicRoomsRequest(7, 5, {9, 2, 9})),
    readCase("RoomIdsMissing", Items().int32(7).int64(5), AddUserToPublicRoomsRequest(), {wrongArgs}),
    readCase("ErrorOnlyResponse", Items().int32(7).bytes(noErrorBytes), DeleteRoomResponse(7, ResponseError())),
    readCase("ErrorOnlyResponseWithoutError", Items().int32(7), DeleteRoomResponse(), {wrongArgs}),
    readCase("CloneCreatedRoom", Items().int32(7).bytes(noErrorBytes).int64(13), ClonePublicRoomResponse(7, 13)),
    readCase("CloneWithoutRoomId", Items().int32(7).bytes(noErrorBytes), ClonePublicRoomResponse(), {wrongArgs}),
    readCase("UserAddedToRooms", Items().int32(7).bytes(noErrorBytes).int64s({3, 4}),
             AddUserToPublicRoomsResponse(7, ResponseError(), {3, 4})),
    readCase("UserAddedToRoomsMissing", Items().int32(7).bytes(noErrorBytes), AddUserToPublicRoomsResponse(), {wrongArgs})),
    rowName<MessageReadCase>);

// Although a reader accepts two items, the writer must put out three, even for false and for a
// null message. A receiver then never has to rely on the default for a missing flag.
TEST(RoomMessageWriteTest, FlagRequestsAlwaysWriteTheirFlag)
{
    EXPECT_EQ(SetRoomArchivedRequest(7, 5, false).toArgs().count(), 3);
    EXPECT_EQ(SetRoomPinnedRequest().toArgs().count(), 3);
    // Comparing bytes also pins down the item types and their order, which the count alone would
    // not.
    EXPECT_EQ(SetRoomNotificationsMutedRequest(7, 5, true).toArgs().toByteArray(),
              Items().int32(7).int64(5).boolean(true).args().toByteArray());
}

// An empty list must still take its place as an item: the reader treats a missing room list as
// wrong arguments, as the case RoomIdsMissing shows.
TEST(RoomMessageWriteTest, EmptyRoomIdListIsWrittenAsAnEmptyVector)
{
    EXPECT_EQ(AddUserToPublicRoomsRequest(7, 5, {}).toArgs().toByteArray(),
              Items().int32(7).int64(5).int64s({}).args().toByteArray());
}

// A failed clone is marked by the room id -1, and that -1 is really written, because a list
// without the third item would be rejected on reading.
TEST(RoomMessageWriteTest, FailedCloneCarriesNoRoomId)
{
    const ClonePublicRoomResponse failed(7, ResponseError::commonError(QStringLiteral("Denied")));
    EXPECT_EQ(failed.createdRoomId(), -1);
    // Starts at 0 so that the -1 expected below can only have come from the list.
    qint64 written = 0;
    // Index 2 is the room id, after the request id at 0 and the error at 1.
    ASSERT_TRUE(failed.toArgs().getInt64(2, &written));
    EXPECT_EQ(written, -1);
    // The -1 must survive the round trip, so the receiver sees the same mark as the sender.
    EXPECT_EQ(ClonePublicRoomResponse::fromArgs(failed.toArgs()).createdRoomId(), -1);
    EXPECT_EQ(ClonePublicRoomResponse().createdRoomId(), -1);
    // Building the response from a room id implies success, so no error has to be passed.
    EXPECT_EQ(ClonePublicRoomResponse(7, 13).error(), ResponseError());
}

// Writing a null message is allowed and gives the full set of items with zeros, false or empty
// lists. The bytes do not say that the message was null: read back, they form an ordinary list
// with request id 0. The created room id of a clone response is different, as its empty value is
// -1.
TEST(RoomMessageWriteTest, NullMessagesHoldEmptyFields)
{
    EXPECT_EQ(SetPublicRoomModeratorRequest().toArgs().toByteArray(),
              Items().int32(0).int64(0).int64(0).boolean(false).args().toByteArray());
    EXPECT_EQ(AddUserToPublicRoomsResponse().toArgs().toByteArray(),
              Items().int32(0).bytes(noErrorBytes).int64s({}).args().toByteArray());
}

// The request id is not shown by every class: the moderator request prints it, while requests such
// as those for deleting or pinning a room leave it out, and the responses here print it unless
// they are null. The room lists are spelled out as QList<qint64> because std::make_shared forwards
// its arguments and cannot deduce a type from bare braces.
INSTANTIATE_TEST_SUITE_P(Room, MessageTextTest, testing::Values(
    MessageTextCase{"NullRequest", std::make_shared<DeleteRoomRequest>(), "DeleteRoomRequest[Null]"},
    MessageTextCase{"RequestWithoutRequestId",
                    std::make_shared<DeleteRoomRequest>(4, 12), "DeleteRoomRequest[m_roomId=12]"},
    MessageTextCase{"ModeratorShowsRequestId", std::make_shared<SetPublicRoomModeratorRequest>(3, 5, 6, true),
                    "SetPublicRoomModeratorRequest[requestId()=3, m_roomId=5, m_targetUserId=6, m_isModerator=true]"},
    MessageTextCase{"PinnedHidesRequestId", std::make_shared<SetRoomPinnedRequest>(3, 5, true),
                    "SetRoomPinnedRequest[m_roomId=5, m_isRoomPinned=true]"},
    MessageTextCase{"RoomName", std::make_shared<CreatePublicRoomRequest>(3, QStringLiteral("Ops team")),
                    "CreatePublicRoomRequest[m_roomName=Ops team]"},
    MessageTextCase{"SelfRemoval", std::make_shared<SetCanUsersSelfRemoveFromRoomRequest>(3, 5, false),
                    "SetCanUsersSelfRemoveFromRoomRequest[m_roomId=5, m_canUsersSelfRemoveFromRoom=false]"},
    MessageTextCase{"Clone", std::make_shared<ClonePublicRoomRequest>(3, 5, QStringLiteral("Copy")),
                    "ClonePublicRoomRequest[m_roomIdToBeCloned=5, m_clonedRoomName=Copy]"},
    MessageTextCase{"RoomIds", std::make_shared<AddUserToPublicRoomsRequest>(3, 7, QList<qint64>{1, 2}),
                    "AddUserToPublicRoomsRequest[m_userId=7, m_roomIds={1, 2}]"},
    MessageTextCase{"ErrorOnlyResponse", std::make_shared<DeleteRoomResponse>(4, ResponseError()),
                    "DeleteRoomResponse[requestId()=4, error()=" + noErrorText + "]"},
    MessageTextCase{"CloneResponse", std::make_shared<ClonePublicRoomResponse>(4, 9),
                    "ClonePublicRoomResponse[requestId()=4, error()=" + noErrorText + ", m_createdRoomId=9]"},
    MessageTextCase{"NullCloneResponse", std::make_shared<ClonePublicRoomResponse>(), "ClonePublicRoomResponse[Null]"},
    MessageTextCase{"RoomsResponse",
                    std::make_shared<AddUserToPublicRoomsResponse>(4, ResponseError::commonError("x"),
                                                                   QList<qint64>{5}),
                    "AddUserToPublicRoomsResponse[requestId()=4, error()=ResponseError[m_errorCode.name()=CommonError, "
                    "m_errorText=x], m_userAddedToRoomIds={5}]"}),
    rowName<MessageTextCase>);

} // namespace
