/*
 * Checks the responses that return users or rooms with their relations by id. Neither response has
 * an error item on the wire, and both hold sets, so repeated entities collapse and come out in id
 * order whatever order they arrived in. The read table works on bytes made with the serializers
 * directly, while the write tests go through toArgs and, in part, back through fromArgs. The last
 * tests guard the size limit, where entities that do not fit are left out and counted in a
 * warning.
 */
#include "impl/NetworkMessageUtil.h"
#include "impl/RoomSerializer.h"
#include "impl/UserSerializer.h"
#include "messages/by_ids/RoomsByRoomIdsResponse.h"
#include "messages/by_ids/UsersByUserIdsResponse.h"
#include "messages/user_search/SearchUserResponse.h"

#include "EntitySerializerTestSupport.h"
#include "LogCapture.h"
#include "MessageReadCase.h"
#include "SampleEntityTexts.h"

using namespace client_server_protocol;
using namespace entity_samples;
using client_server_protocol_impl::NetworkMessageUtil;
using client_server_protocol_impl::RoomSerializer;
using client_server_protocol_impl::UserSerializer;

namespace {

// The first number is the user and the second the room, so this is user 5 in room 7.
const UserToRoomRelation memberOf7(5, 7, UserToRoomRelationProperties());
const UserToRoomRelation otherMemberOf7(2, 7, UserToRoomRelationProperties());
const QByteArray roomBytes = RoomSerializer::toByteArray(RoomSet({room(7)}));
// Lists user 5 before user 2 on purpose: the reader has to put the relations in order.
const QByteArray relationBytes = NetworkMessageUtil::toByteArray(QList<UserToRoomRelation>{memberOf7, otherMemberOf7});
// A well-formed item list whose single int64 is no relation, so it fails later than damaged bytes
// would, and with a different log line.
const ArgList notARelationList = Items().int64(1);

// The list form of rooms 5, 3 and 5, as a peer may send it.
const QByteArray repeatedRoomBytes = Items()
                                         .bytes(RoomSerializer::toByteArray(room(5)))
                                         .bytes(RoomSerializer::toByteArray(room(3)))
                                         .bytes(RoomSerializer::toByteArray(room(5)))
                                         .args()
                                         .toByteArray();

// Users 9, 3 and 9 must read as the set of 3 and 9. Chopping one byte off a list makes it
// undecodable, and one bad part makes the whole response null: good rooms are not kept when the
// relations fail, nor the reverse. The log tells the cases apart, with the line of the failed
// inner list first and wrongArgs last. Empty bytes mean an empty list, but a missing item is an
// error.
INSTANTIATE_TEST_SUITE_P(ByIds, MessageReadTest, testing::Values(
    readCase("UsersReadTwiceAreKeptOnceInIdOrder",
             Items().int32(4).bytes(UserSerializer::toByteArray(QList<User>{user(9), user(3), user(9)})),
             UsersByUserIdsResponse(4, UserSet({user(3), user(9)}))),
    readCase("UsersFromEmptyBytesAreNone", Items().int32(4).bytes(QByteArray()), UsersByUserIdsResponse(4, UserSet())),
    readCase("UsersWithoutUserItem", Items().int32(4), UsersByUserIdsResponse(), {wrongArgs}),
    readCase("UsersAsAString", Items().int32(4).string(QString()), UsersByUserIdsResponse(), {wrongArgs}),
    readCase("UsersWithADamagedUser",
             Items().int32(4).bytes(UserSerializer::toByteArray(QList<User>{user(3)}).chopped(1)),
             UsersByUserIdsResponse(), {"\"Cannot create ArgList from QByteArray\"", wrongArgs}),
    readCase("RoomsWithRelationsInAnyOrderAreOrdered", Items().int32(4).bytes(roomBytes).bytes(relationBytes),
             RoomsByRoomIdsResponse(4, RoomSet({room(7)}), UserToRoomRelationSet({otherMemberOf7, memberOf7}))),
    readCase("RoomsReadTwiceAreKeptOnceInIdOrder", Items().int32(4).bytes(repeatedRoomBytes).bytes(QByteArray()),
             RoomsByRoomIdsResponse(4, RoomSet({room(3), room(5)}), UserToRoomRelationSet())),
    readCase("RoomsWithoutRelationItem", Items().int32(4).bytes(roomBytes), RoomsByRoomIdsResponse(), {wrongArgs}),
    readCase("RoomsWithUnreadableRelationsAreWrongAsAWhole",
             Items().int32(4).bytes(roomBytes).bytes(notARelationList.toByteArray()),
             RoomsByRoomIdsResponse(), {wrongArgsLine(notARelationList), wrongArgs}),
    readCase("RoomsThatDoNotReadWithGoodRelations", Items().int32(4).bytes(roomBytes.chopped(1)).bytes(relationBytes),
             RoomsByRoomIdsResponse(), {"\"Cannot create ArgList from QByteArray\"", wrongArgs}),
    // No list decodes before every item has read: the damaged rooms log nothing of their own.
    readCase("RoomsThatDoNotReadWithoutRelationItem", Items().int32(4).bytes(roomBytes.chopped(1)),
             RoomsByRoomIdsResponse(), {wrongArgs})),
    rowName<MessageReadCase>);

// Users appear in the text by id only, as in UserSet[3], whereas rooms and relations are written
// out. A relation is shown as user, room and properties, so 5:7 is user 5 in room 7.
INSTANTIATE_TEST_SUITE_P(ByIds, MessageTextTest, testing::Values(
    MessageTextCase{"NullRooms", std::make_shared<RoomsByRoomIdsResponse>(), "RoomsByRoomIdsResponse[Null]"},
    MessageTextCase{"NullUsers", std::make_shared<UsersByUserIdsResponse>(), "UsersByUserIdsResponse[Null]"},
    MessageTextCase{"Users", std::make_shared<UsersByUserIdsResponse>(4, UserSet({user(3)})),
                    "UsersByUserIdsResponse[requestId()=4, error()=" + noErrorText + ", m_users=UserSet[3]]"},
    MessageTextCase{"RoomsAndRelations",
                    std::make_shared<RoomsByRoomIdsResponse>(4, RoomSet({room(7)}), UserToRoomRelationSet({memberOf7})),
                    "RoomsByRoomIdsResponse[requestId()=4, error()=" + noErrorText + ", m_rooms=RoomSet["
                        + sample_entity_texts::room7 + "], m_userToRoomRelations=UserToRoomRelationSet[5:7:"
                        + sample_entity_texts::defaultRelationProperties + "]]"}),
    rowName<MessageTextCase>);

// The text form prints error(), but the items go straight from the request id to the entities.
// Both sets are filled in descending order here and must be written in ascending order.
TEST(ByIdsMessageWriteTest, NoErrorItemTravelsAndSetsGoInIdOrder)
{
    EXPECT_EQ(UsersByUserIdsResponse(4, UserSet({user(9), user(3)})).toArgs().toByteArray(),
              Items().int32(4).bytes(UserSerializer::toByteArray(QList<User>{user(3), user(9)})).args().toByteArray());
    EXPECT_EQ(RoomsByRoomIdsResponse(4, RoomSet({room(9), room(2)}), UserToRoomRelationSet({memberOf7, otherMemberOf7}))
                  .toArgs()
                  .toByteArray(),
              Items().int32(4).bytes(RoomSerializer::toByteArray(RoomSet({room(2), room(9)})))
                  .bytes(NetworkMessageUtil::toByteArray(QList<UserToRoomRelation>{otherMemberOf7, memberOf7}))
                  .args()
                  .toByteArray());
    // A null response can still be written: it gives id 0 and an empty list.
    EXPECT_EQ(UsersByUserIdsResponse().toArgs().toByteArray(),
              Items().int32(0).bytes(QByteArray()).args().toByteArray());
}

// Clients read both answers with one reader.
TEST(ByIdsMessageWriteTest, UsersByIdsTravelAsASearchResultDoes)
{
    // Already in id order, because the search response takes a list and the bytes could only match
    // a sorted set if the list is sorted too.
    const QList<User> users{user(3), user(9)};
    EXPECT_EQ(UsersByUserIdsResponse(4, UserSet(users)).toArgs().toByteArray(),
              SearchUserResponse(4, users).toArgs().toByteArray());
}

// Writes and reads back a user that has a password hash, and expects the hash to be gone after the
// trip. Any change to the user serializer that adds the field would show up here.
TEST(ByIdsMessageWriteTest, PasswordVerifiersOfTheUsersFoundAreNotSent)
{
    const User withVerifier(3, "alice", "$argon2id$v=19$m=19456,t=2,p=1$c2FsdA$aGFzaA", UserStatus::Active, false,
                            UserProperties(), 1, 2);
    const UsersByUserIdsResponse read =
        UsersByUserIdsResponse::fromArgs(UsersByUserIdsResponse(4, UserSet({withVerifier})).toArgs());
    // Must hold before at(0) is called, since that needs a non-empty set.
    ASSERT_EQ(read.users().size(), 1);
    EXPECT_EQ(read.users().at(0).passwordHash(), QString());
}

// Clients choose how many ids they ask for; the answer must stay below the largest frame a peer accepts.
TEST(ByIdsMessageWriteTest, ManyLargeEntitiesStayWithinTheListBudget)
{
    // At one byte per character three such names need 9000000 bytes, more than the limit of
    // 8388608, while two need about 6000000 and fit.
    const QString large(3000000, QLatin1Char('x'));
    const UsersByUserIdsResponse users(4, UserSet({user(1, large), user(2, large), user(3, large)}));
    LogCapture log;
    const ArgList userArgs = users.toArgs();
    EXPECT_LT(userArgs.toByteArray().size(), 8388608);
    // The shortened list must still decode: dropping an entity leaves a valid response with the
    // two that fit, not a null one.
    EXPECT_EQ(UsersByUserIdsResponse::fromArgs(userArgs).users().size(), 2);

    const RoomsByRoomIdsResponse rooms(4, RoomSet({room(1, large), room(2, large), room(3, large)}),
                                       UserToRoomRelationSet());
    const ArgList roomArgs = rooms.toArgs();
    EXPECT_LT(roomArgs.toByteArray().size(), 8388608);
    EXPECT_EQ(RoomsByRoomIdsResponse::fromArgs(roomArgs).rooms().size(), 2);
    // One warning per toArgs call, in the order of the calls, each giving the number left out.
    EXPECT_EQ(log.texts(QtWarningMsg), (QStringList{"1 Users were not serialized due to buffer overflow.",
                                                    "1 Rooms were not serialized due to buffer overflow."}));
}

// Rooms and relations share one budget and the rooms are served first. Both rooms must survive,
// and the relations are cut to whatever space remains instead of being dropped altogether.
TEST(ByIdsMessageWriteTest, RelationsTakeWhatTheRoomsLeaveOfTheBudget)
{
    // Two names of this length take 7400000 bytes, which leaves less than 988608 below the limit
    // for 10000 relations.
    const QString large(3700000, QLatin1Char('x'));
    UserToRoomRelationSet relations;
    for (qint64 userId = 1; userId <= 10000; ++userId)
        relations.insert(UserToRoomRelation(userId, 1, UserToRoomRelationProperties()));
    const RoomsByRoomIdsResponse response(4, RoomSet({room(1, large), room(2, large)}), relations);
    // Set up after the relations are built, so it records what writing and reading the response
    // log.
    LogCapture log;
    const ArgList args = response.toArgs();
    EXPECT_LT(args.toByteArray().size(), 8388608);
    const RoomsByRoomIdsResponse read = RoomsByRoomIdsResponse::fromArgs(args);
    EXPECT_EQ(read.rooms().size(), 2);
    // Computed from the result because the number that fits depends on the encoded size of a
    // relation; the warning has to report the same number.
    const qsizetype leftOut = relations.size() - read.userToRoomRelations().size();
    EXPECT_GT(leftOut, 0);
    // Together with the check above this demands a partial cut: some relations are lost and some
    // still travel.
    EXPECT_GT(read.userToRoomRelations().size(), 0);
    EXPECT_EQ(log.texts(QtWarningMsg),
              QStringList{QString::number(leftOut) + " UserToRoomRelations were not serialized due to buffer overflow."});
}

} // namespace
