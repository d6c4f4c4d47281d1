/*
 * Pins down the item lists and texts of the user search, picture and checksum messages. One table
 * reads item lists and compares null state, text and log lines; a second prints messages made with
 * constructors. The helper functions build serialized users, picture items and expected texts for
 * the rows, and run while the first table is initialized. The UserSearchWireTest cases look at the
 * written items, at what survives the way back, at compression and at which requests get an error
 * response.
 */
#include "impl/UserPictureSerializer.h"
#include "impl/UserSerializer.h"
#include "messages/user_search/SearchUserRequest.h"
#include "messages/user_search/SearchUserResponse.h"
#include "messages/user_search/SetUserPictureRequest.h"
#include "messages/user_search/SetUserPictureResponse.h"
#include "messages/user_search/UserPictureResponse.h"
#include "messages/user_search/UserPicturesChecksumResponse.h"

#include "EntitySerializerTestSupport.h"
#include "LogCapture.h"
#include "MessageReadCase.h"

using namespace client_server_protocol;

namespace {

using client_server_protocol_impl::UserPictureSerializer;
using client_server_protocol_impl::UserSerializer;

// Bytes of a two-user list, as they stand in item 1 of a search response. The row using them can
// check only the count, 2, because the response does not print its users.
QByteArray foundUsersBytes()
{
    return UserSerializer::toByteArray(QList<User>{entity_samples::user(9), entity_samples::user(3)});
}

// A valid item list that is no entity form: one Int64 where the entity's fields should be.
ArgList pictureArgs(qint8 status, const QByteArray &pictureBytes)
{
    // The order is fixed: request id, status, user id, picture bytes. Request id 6 and user id 5
    // are repeated in pictureText, so the two helpers have to change together.
    ArgList args;
    args.addInt32(6);
    args.addInt8(status);
    args.addInt64(5);
    args.addByteArray(pictureBytes);
    return args;
}

// The text has an error part although pictureArgs contains no error item, so a picture response
// that was read reports no error.
QString pictureText(const QString &statusName, const QString &picture)
{
    return "UserPictureResponse[requestId()=6, error()=" + noErrorText + ", displayName(m_status)=" + statusName
           + ", m_userId=5, m_userPicture=" + picture + "]";
}

// Status 0 is StatusNotFound and 2 is CreatedOrUpdated; 3 and -1 fall back to StatusNotModified
// with a log line instead of refusing the message. Bytes that do not read as a picture do refuse
// it. That row also uses status 3 but expects no line about the status, so the picture has to be
// read before the status is converted. Empty bytes are valid and mean no users or a null picture.
// The second checksum may be absent, but one of the wrong type refuses the message, and a fourth
// item is ignored.
const QList<MessageReadCase> userSearchReadCases = {
    {"SearchWithoutPhraseIsRefused",
     readAs<SearchUserRequest>(),
     Items().int32(3), true, "SearchUserRequest[Null]", {wrongArgs}},
    {"SearchPrintsThePhraseAndNoRequestId",
     readAs<SearchUserRequest>(),
     Items().int32(3).string(QStringLiteral("ann")), false, "SearchUserRequest[m_searchPhrase=ann]", {}},
    {"FoundUsersAreCounted",
     readAs<SearchUserResponse>(),
     [] {
         ArgList args;
         args.addInt32(3);
         args.addByteArray(foundUsersBytes());
         return args;
     }(), false,
     "SearchUserResponse[requestId()=3, error()=" + noErrorText + ", m_foundUsers.size()=2]", {}},
    {"FoundUsersOfEmptyBytesAreNobody",
     readAs<SearchUserResponse>(),
     Items().int32(3).bytes(QByteArray()), false,
     "SearchUserResponse[requestId()=3, error()=" + noErrorText + ", m_foundUsers.size()=0]", {}},
    {"FoundUsersThatDoNotReadAreRefused",
     readAs<SearchUserResponse>(),
     [] {
         // The outer items have the right types, Int32 and bytes, so the refusal comes from inside
         // the bytes. The list reader wants a byte array at index 0 and meets an Int64, which
         // gives the first log line; the response then adds wrongArgs.
         ArgList args;
         args.addInt32(3);
         args.addByteArray(oneInt64Bytes());
         return args;
     }(), true, "SearchUserResponse[Null]",
     {"\"Cannot read QByteArray by index 0\"", wrongArgs}},
    {"FoundUsersWithoutTheUserItemAreRefused",
     readAs<SearchUserResponse>(),
     Items().int32(3), true, "SearchUserResponse[Null]", {wrongArgs}},
    {"PictureCreatedOrUpdated",
     readAs<UserPictureResponse>(),
     pictureArgs(2, UserPictureSerializer::toByteArray(entity_samples::userPicture(5))), false,
     pictureText("CreatedOrUpdated",
                 "UserPicture[m_userId=5, m_imageData.length()=8, m_properties=UserPictureProperties[], "
                 "m_createdUtcMillis=1700000000123, m_lastModifiedUtcMillis=1700000000456]"), {}},
    {"PictureNotFoundWithEmptyBytesHasTheNullPicture",
     readAs<UserPictureResponse>(),
     pictureArgs(0, QByteArray()), false, pictureText("StatusNotFound", "UserPicture[Null]"), {}},
    {"PictureStatusAboveTheEnumerationIsNotModified",
     readAs<UserPictureResponse>(),
     pictureArgs(3, QByteArray()), false, pictureText("StatusNotModified", "UserPicture[Null]"),
     {"Unexpected statusValue: 3"}},
    {"PictureStatusBelowTheEnumerationIsNotModified",
     readAs<UserPictureResponse>(),
     pictureArgs(-1, QByteArray()), false, pictureText("StatusNotModified", "UserPicture[Null]"),
     {"Unexpected statusValue: -1"}},
    {"PictureBytesThatAreNoPictureAreRefused",
     readAs<UserPictureResponse>(),
     pictureArgs(3, oneInt64Bytes()), true, "UserPictureResponse[Null]",
     {"\"Cannot read QByteArray by index 1\"", wrongArgs}},
    {"PictureWithInt32UserIdIsRefused",
     readAs<UserPictureResponse>(),
     Items().int32(6).int8(2).int32(5).bytes(QByteArray()), true, "UserPictureResponse[Null]", {wrongArgs}},
    {"PictureWithoutPictureItemIsRefused",
     readAs<UserPictureResponse>(),
     Items().int32(6).int8(2).int64(5), true, "UserPictureResponse[Null]", {wrongArgs}},
    {"PictureOfThreeItemsIsRefused",
     readAs<SetUserPictureRequest>(),
     Items().int32(5).int64(12).bytes("png"), true, "SetUserPictureRequest[Null]", {wrongArgs}},
    {"PicturePropertiesContentIsIgnored",
     readAs<SetUserPictureRequest>(),
     Items().int32(5).int64(12).bytes("png").bytes("junk"), false,
     "SetUserPictureRequest[m_userId=12, m_userPictureData.size()=3, "
     "m_userPictureProperties=UserPictureProperties[]]",
     {}},
    {"ChecksumsOfTwoItemsLeaveTheSecondEmpty",
     readAs<UserPicturesChecksumResponse>(),
     Items().int32(4).bytes(QByteArray::fromHex("0a1b")), false,
     "UserPicturesChecksumResponse[requestId()=4, error()=" + noErrorText
         + ", m_byMutualRoomsUserPicturesChecksum=0a1b, m_allUserPicturesChecksum=]",
     {}},
    {"ChecksumsWithMistypedThirdItemAreRefused",
     readAs<UserPicturesChecksumResponse>(),
     Items().int32(4).bytes("a").string(QStringLiteral("ff00")), true,
     "UserPicturesChecksumResponse[Null]", {wrongArgs}},
    {"ChecksumsIgnoreAFourthItem",
     readAs<UserPicturesChecksumResponse>(),
     Items().int32(4).bytes(QByteArray::fromHex("0a1b")).bytes(QByteArray::fromHex("ff00")).int8(1), false,
     "UserPicturesChecksumResponse[requestId()=4, error()=" + noErrorText
         + ", m_byMutualRoomsUserPicturesChecksum=0a1b, m_allUserPicturesChecksum=ff00]",
     {}},
    {"ChecksumsWithoutAnyChecksumAreRefused",
     readAs<UserPicturesChecksumResponse>(),
     Items().int32(4), true, "UserPicturesChecksumResponse[Null]", {wrongArgs}},
};

// rowName supplies the test names, and gtest accepts only unique names made of letters, digits and
// underscores, so a new row needs a name that fits.
INSTANTIATE_TEST_SUITE_P(UserSearch, MessageReadTest, testing::ValuesIn(userSearchReadCases), rowName<MessageReadCase>);

// These rows skip reading and print a message just as its constructor left it. SearchUserResponse
// is built before it goes to make_shared, because a braced list of users cannot be deduced through
// a forwarded argument. Checksums given as 0A1B come out as 0a1b, since the text is made from the
// bytes.
const QList<MessageTextCase> userSearchTextCases = {
    {"NullSearch", std::make_shared<SearchUserRequest>(), "SearchUserRequest[Null]"},
    {"PictureShowsItsSizeOnly",
     std::make_shared<SetUserPictureRequest>(5, 12, QByteArray(3000, 'x'), UserPictureProperties()),
     "SetUserPictureRequest[m_userId=12, m_userPictureData.size()=3000, "
     "m_userPictureProperties=UserPictureProperties[]]"},
    {"PictureResponseWithError",
     std::make_shared<SetUserPictureResponse>(5, ResponseError::commonError(QStringLiteral("Too large"))),
     "SetUserPictureResponse[requestId()=5, error()=ResponseError[m_errorCode.name()=CommonError, "
     "m_errorText=Too large]]"},
    {"ChecksumsInLowerCaseHex",
     std::make_shared<UserPicturesChecksumResponse>(4, QByteArray::fromHex("0A1B"), QByteArray::fromHex("FF00")),
     "UserPicturesChecksumResponse[requestId()=4, error()=" + noErrorText
         + ", m_byMutualRoomsUserPicturesChecksum=0a1b, m_allUserPicturesChecksum=ff00]"},
    {"NullChecksums", std::make_shared<UserPicturesChecksumResponse>(), "UserPicturesChecksumResponse[Null]"},
    {"FoundUsersShowTheirCountOnly",
     std::make_shared<SearchUserResponse>(SearchUserResponse(3, {entity_samples::user(9), entity_samples::user(3)})),
     "SearchUserResponse[requestId()=3, error()=" + noErrorText + ", m_foundUsers.size()=2]"},
    {"NullFoundUsers", std::make_shared<SearchUserResponse>(), "SearchUserResponse[Null]"},
    {"NullPictureResponse", std::make_shared<UserPictureResponse>(), "UserPictureResponse[Null]"},
};

// The prefix UserSearch can be used again because this is another fixture; a prefix must be unique
// only within its fixture.
INSTANTIATE_TEST_SUITE_P(UserSearch, MessageTextTest, testing::ValuesIn(userSearchTextCases), rowName<MessageTextCase>);

TEST(UserSearchWireTest, FoundUsersKeepTheirOrderAndNeverCarryAPasswordHash)
{
    // The hash must not be empty here, or the passwordHash() check below would pass without
    // anything having been dropped.
    User withHash(9, QStringLiteral("zoe"), QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$c2FsdA$aGFzaA"),
                  UserStatus::Active, false, UserProperties(), 1, 2);
    const ArgList args = SearchUserResponse(3, {withHash, entity_samples::user(3)}).toArgs();
    // Just the request id and the users' bytes: this response has no error item, which is why the
    // error read back equals a default ResponseError.
    ASSERT_EQ(args.count(), 2);
    const SearchUserResponse read = SearchUserResponse::fromArgs(args);
    ASSERT_EQ(read.foundUsers().size(), 2);
    EXPECT_EQ(read.foundUsers().at(0).userId(), 9);
    EXPECT_EQ(read.foundUsers().at(1), entity_samples::user(3));
    EXPECT_TRUE(read.foundUsers().at(0).passwordHash().isEmpty());
    EXPECT_EQ(read.error(), ResponseError());
}

// The reader refuses a list of three items, so a null picture still has to fill item 3 with empty
// bytes.
TEST(UserSearchWireTest, PictureNotFoundStillWritesAnEmptyPictureItem)
{
    const ArgList args = UserPictureResponse(6, UserPictureResponse::StatusNotFound, 5, UserPicture()).toArgs();
    ASSERT_EQ(args.count(), 4);
    // Starts at -1, as pictureBytes starts at x, so that the 0 and the empty bytes checked below
    // can come only from the items.
    qint8 status = -1;
    ASSERT_TRUE(args.getInt8(1, &status));
    EXPECT_EQ(status, 0);
    QByteArray pictureBytes("x");
    ASSERT_TRUE(args.getByteArray(3, &pictureBytes));
    EXPECT_TRUE(pictureBytes.isEmpty());
}

// An unknown status is treated differently in each direction: displayName logs it and returns its
// number, while castToStatus turns a number outside 0 to 2 into StatusNotModified.
TEST(UserSearchWireTest, PictureStatusOutsideTheEnumerationIsLoggedAndNamedByItsNumber)
{
    // Has to exist before the first displayName call, or the line for 7 would not be captured.
    LogCapture log;
    EXPECT_EQ(UserPictureResponse::displayName(UserPictureResponse::Status(7)), QStringLiteral("7"));
    EXPECT_EQ(UserPictureResponse::displayName(UserPictureResponse::CreatedOrUpdated),
              QStringLiteral("CreatedOrUpdated"));
    EXPECT_EQ(UserPictureResponse::castToStatus(1), UserPictureResponse::StatusNotModified);
    // Comparing the whole list also shows that the known status and the valid number 1 logged
    // nothing critical.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Unexpected status: 7")});
}

// A search response has no item for an error, so the factory returns a null pointer for its
// request; callers have to check the result before using it.
TEST(UserSearchWireTest, ResponsesWithoutErrorItemAreNotBuiltByTheFactory)
{
    const SearchUserRequest request(3, QStringLiteral("ann"));
    EXPECT_TRUE(Response::create(request, ResponseError::commonError("Denied")).isNull());
}

// 4096 equal bytes would shrink to a small fraction if compressed. A result above 4096, even with
// true passed, shows that the image went in at full length along with the other items.
TEST(UserSearchWireTest, PictureResponsesAreNeverCompressed)
{
    const UserPicture picture(5, QByteArray(4096, 'a'), UserPictureProperties(), 1, 2);
    const UserPictureResponse response(6, UserPictureResponse::CreatedOrUpdated, 5, picture);
    EXPECT_GT(response.toByteArray(true).size(), 4096);
}

// Item 1 is the first checksum, where responses with an error item have their error. A reader
// expecting an error there would shift both checksums by one.
TEST(UserSearchWireTest, ChecksumResponseWritesNoErrorItem)
{
    const ArgList args = UserPicturesChecksumResponse(4, "a", "b").toArgs();
    ASSERT_EQ(args.count(), 3);
    QByteArray first;
    ASSERT_TRUE(args.getByteArray(1, &first));
    EXPECT_EQ(first, QByteArray("a"));
}

TEST(UserSearchWireTest, PictureBytesAreNeverCompressed)
{
    const SetUserPictureRequest request(5, 12, QByteArray(4096, 'a'), UserPictureProperties());
    const QByteArray bytes = request.toByteArray(true);
    EXPECT_GT(bytes.size(), 4096);
}

// Counterpart to the search case: the response to this request has an error item, so the factory
// can build one that carries the text.
TEST(UserSearchWireTest, ErrorReplyToAPictureIsBuilt)
{
    const SetUserPictureRequest request(5, 12, "png", UserPictureProperties());
    const QSharedPointer<Response> response = Response::create(request, ResponseError::commonError("Denied"));
    ASSERT_FALSE(response.isNull());
    // The pointer is typed as the base Response, so the cast is what shows that the created type
    // belongs to the request.
    EXPECT_TRUE(dynamic_cast<SetUserPictureResponse *>(response.data()));
    EXPECT_EQ(response->error().errorText(), QStringLiteral("Denied"));
}

} // namespace
