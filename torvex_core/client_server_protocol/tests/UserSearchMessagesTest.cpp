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
#include "MessageTableCases.h"

using namespace client_server_protocol;

namespace {

using client_server_protocol_impl::UserPictureSerializer;
using client_server_protocol_impl::UserSerializer;

const QString noError = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");

QByteArray foundUsersBytes()
{
    return UserSerializer::toByteArray(QList<User>{entity_samples::user(9), entity_samples::user(3)});
}

// A valid item list that is no entity form: one Int64 where the entity's fields should be.
QByteArray oneInt64()
{
    ArgList args;
    args.addInt64(7);
    return args.toByteArray();
}

ArgList pictureArgs(qint8 status, const QByteArray &pictureBytes)
{
    ArgList args;
    args.addInt32(6);
    args.addInt8(status);
    args.addInt64(5);
    args.addByteArray(pictureBytes);
    return args;
}

QString pictureText(const QString &statusName, const UserPicture &picture)
{
    return "UserPictureResponse[requestId()=6, error()=" + noError + ", displayName(m_status)=" + statusName
           + ", m_userId=5, m_userPicture=" + picture.toString() + "]";
}

const QList<MessageReadCase> userSearchReadCases = {
    {"SearchWithoutPhraseIsRefused",
     items([](ArgList &a) { a.addInt32(3); }),
     readAs<SearchUserRequest>(), true, "SearchUserRequest[Null]", {MessageReadCase::WrongArgs}},
    {"SearchPrintsThePhraseAndNoRequestId",
     items([](ArgList &a) { a.addInt32(3); a.addString(QStringLiteral("ann")); }),
     readAs<SearchUserRequest>(), false, "SearchUserRequest[m_searchPhrase=ann]", {}},
    {"FoundUsersAreCounted",
     [] {
         ArgList args;
         args.addInt32(3);
         args.addByteArray(foundUsersBytes());
         return args;
     },
     readAs<SearchUserResponse>(), false,
     "SearchUserResponse[requestId()=3, error()=" + noError + ", m_foundUsers.size()=2]", {}},
    {"FoundUsersOfEmptyBytesAreNobody",
     items([](ArgList &a) { a.addInt32(3); a.addByteArray(QByteArray()); }),
     readAs<SearchUserResponse>(), false,
     "SearchUserResponse[requestId()=3, error()=" + noError + ", m_foundUsers.size()=0]", {}},
    {"FoundUsersThatDoNotReadAreRefused",
     [] {
         ArgList args;
         args.addInt32(3);
         args.addByteArray(oneInt64());
         return args;
     },
     readAs<SearchUserResponse>(), true, "SearchUserResponse[Null]",
     {"\"Cannot read QByteArray by index 0\"", MessageReadCase::WrongArgs}},
    {"FoundUsersWithoutTheUserItemAreRefused",
     items([](ArgList &a) { a.addInt32(3); }),
     readAs<SearchUserResponse>(), true, "SearchUserResponse[Null]", {MessageReadCase::WrongArgs}},
    {"PictureCreatedOrUpdated",
     [] { return pictureArgs(2, UserPictureSerializer::toByteArray(entity_samples::userPicture(5))); },
     readAs<UserPictureResponse>(), false, pictureText("CreatedOrUpdated", entity_samples::userPicture(5)), {}},
    {"PictureNotFoundWithEmptyBytesHasTheNullPicture",
     [] { return pictureArgs(0, QByteArray()); },
     readAs<UserPictureResponse>(), false, pictureText("StatusNotFound", UserPicture()), {}},
    {"PictureStatusAboveTheEnumerationIsNotModified",
     [] { return pictureArgs(3, QByteArray()); },
     readAs<UserPictureResponse>(), false, pictureText("StatusNotModified", UserPicture()),
     {"Unexpected statusValue: 3"}},
    {"PictureStatusBelowTheEnumerationIsNotModified",
     [] { return pictureArgs(-1, QByteArray()); },
     readAs<UserPictureResponse>(), false, pictureText("StatusNotModified", UserPicture()),
     {"Unexpected statusValue: -1"}},
    {"PictureBytesThatAreNoPictureAreRefused",
     [] { return pictureArgs(3, oneInt64()); },
     readAs<UserPictureResponse>(), true, "UserPictureResponse[Null]",
     {"\"Cannot read QByteArray by index 1\"", MessageReadCase::WrongArgs}},
    {"PictureWithInt32UserIdIsRefused",
     items([](ArgList &a) { a.addInt32(6); a.addInt8(2); a.addInt32(5); a.addByteArray(QByteArray()); }),
     readAs<UserPictureResponse>(), true, "UserPictureResponse[Null]", {MessageReadCase::WrongArgs}},
    {"PictureWithoutPictureItemIsRefused",
     items([](ArgList &a) { a.addInt32(6); a.addInt8(2); a.addInt64(5); }),
     readAs<UserPictureResponse>(), true, "UserPictureResponse[Null]", {MessageReadCase::WrongArgs}},
    {"PictureOfThreeItemsIsRefused",
     items([](ArgList &a) { a.addInt32(5); a.addInt64(12); a.addByteArray("png"); }),
     readAs<SetUserPictureRequest>(), true, "SetUserPictureRequest[Null]", {MessageReadCase::WrongArgs}},
    {"PicturePropertiesContentIsIgnored",
     items([](ArgList &a) { a.addInt32(5); a.addInt64(12); a.addByteArray("png"); a.addByteArray("junk"); }),
     readAs<SetUserPictureRequest>(), false,
     "SetUserPictureRequest[m_userId=12, m_userPictureData.size()=3, m_userPictureProperties="
         + UserPictureProperties().toString() + "]",
     {}},
    {"ChecksumsOfTwoItemsLeaveTheSecondEmpty",
     items([](ArgList &a) { a.addInt32(4); a.addByteArray(QByteArray::fromHex("0a1b")); }),
     readAs<UserPicturesChecksumResponse>(), false,
     "UserPicturesChecksumResponse[requestId()=4, error()=" + noError
         + ", m_byMutualRoomsUserPicturesChecksum=0a1b, m_allUserPicturesChecksum=]",
     {}},
    {"ChecksumsWithMistypedThirdItemAreRefused",
     items([](ArgList &a) { a.addInt32(4); a.addByteArray("a"); a.addString(QStringLiteral("ff00")); }),
     readAs<UserPicturesChecksumResponse>(), true, "UserPicturesChecksumResponse[Null]", {MessageReadCase::WrongArgs}},
    {"ChecksumsIgnoreAFourthItem",
     items([](ArgList &a) {
         a.addInt32(4);
         a.addByteArray(QByteArray::fromHex("0a1b"));
         a.addByteArray(QByteArray::fromHex("ff00"));
         a.addInt8(1);
     }),
     readAs<UserPicturesChecksumResponse>(), false,
     "UserPicturesChecksumResponse[requestId()=4, error()=" + noError
         + ", m_byMutualRoomsUserPicturesChecksum=0a1b, m_allUserPicturesChecksum=ff00]",
     {}},
    {"ChecksumsWithoutAnyChecksumAreRefused",
     items([](ArgList &a) { a.addInt32(4); }),
     readAs<UserPicturesChecksumResponse>(), true, "UserPicturesChecksumResponse[Null]", {MessageReadCase::WrongArgs}},
};

INSTANTIATE_TEST_SUITE_P(UserSearch, MessageReadTest, testing::ValuesIn(userSearchReadCases), MessageReadTest::name);

const QList<MessageTextCase> userSearchTextCases = {
    {"NullSearch", [] { return new SearchUserRequest(); }, "SearchUserRequest[Null]"},
    {"PictureShowsItsSizeOnly",
     [] { return new SetUserPictureRequest(5, 12, QByteArray(3000, 'x'), UserPictureProperties()); },
     "SetUserPictureRequest[m_userId=12, m_userPictureData.size()=3000, m_userPictureProperties="
         + UserPictureProperties().toString() + "]"},
    {"PictureResponseWithError",
     [] { return new SetUserPictureResponse(5, ResponseError::commonError(QStringLiteral("Too large"))); },
     "SetUserPictureResponse[requestId()=5, error()=ResponseError[m_errorCode.name()=CommonError, "
     "m_errorText=Too large]]"},
    {"ChecksumsInLowerCaseHex",
     [] { return new UserPicturesChecksumResponse(4, QByteArray::fromHex("0A1B"), QByteArray::fromHex("FF00")); },
     "UserPicturesChecksumResponse[requestId()=4, error()=" + noError
         + ", m_byMutualRoomsUserPicturesChecksum=0a1b, m_allUserPicturesChecksum=ff00]"},
    {"NullChecksums", [] { return new UserPicturesChecksumResponse(); }, "UserPicturesChecksumResponse[Null]"},
    {"FoundUsersShowTheirCountOnly",
     [] { return new SearchUserResponse(3, {entity_samples::user(9), entity_samples::user(3)}); },
     "SearchUserResponse[requestId()=3, error()=" + noError + ", m_foundUsers.size()=2]"},
    {"NullFoundUsers", [] { return new SearchUserResponse(); }, "SearchUserResponse[Null]"},
    {"NullPictureResponse", [] { return new UserPictureResponse(); }, "UserPictureResponse[Null]"},
};

INSTANTIATE_TEST_SUITE_P(UserSearch, MessageTextTest, testing::ValuesIn(userSearchTextCases), MessageTextTest::name);

TEST(UserSearchWireTest, FoundUsersKeepTheirOrderAndNeverCarryAPasswordHash)
{
    User withHash(9, QStringLiteral("zoe"), QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$c2FsdA$aGFzaA"),
                  UserStatus::Active, false, UserProperties(), 1, 2);
    const ArgList args = SearchUserResponse(3, {withHash, entity_samples::user(3)}).toArgs();
    ASSERT_EQ(args.count(), 2);
    const SearchUserResponse read = SearchUserResponse::fromArgs(args);
    ASSERT_EQ(read.foundUsers().size(), 2);
    EXPECT_EQ(read.foundUsers().at(0).userId(), 9);
    EXPECT_EQ(read.foundUsers().at(1), entity_samples::user(3));
    EXPECT_TRUE(read.foundUsers().at(0).passwordHash().isEmpty());
    EXPECT_EQ(read.error(), ResponseError());
}

TEST(UserSearchWireTest, PictureNotFoundStillWritesAnEmptyPictureItem)
{
    const ArgList args = UserPictureResponse(6, UserPictureResponse::StatusNotFound, 5, UserPicture()).toArgs();
    ASSERT_EQ(args.count(), 4);
    qint8 status = -1;
    ASSERT_TRUE(args.getInt8(1, &status));
    EXPECT_EQ(status, 0);
    QByteArray pictureBytes("x");
    ASSERT_TRUE(args.getByteArray(3, &pictureBytes));
    EXPECT_TRUE(pictureBytes.isEmpty());
}

TEST(UserSearchWireTest, PictureStatusOutsideTheEnumerationIsLoggedAndNamedByItsNumber)
{
    LogCapture log;
    EXPECT_EQ(UserPictureResponse::displayName(UserPictureResponse::Status(7)), QStringLiteral("7"));
    EXPECT_EQ(UserPictureResponse::displayName(UserPictureResponse::CreatedOrUpdated),
              QStringLiteral("CreatedOrUpdated"));
    EXPECT_EQ(UserPictureResponse::castToStatus(1), UserPictureResponse::StatusNotModified);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Unexpected status: 7")});
}

TEST(UserSearchWireTest, ResponsesWithoutErrorItemAreNotBuiltByTheFactory)
{
    const SearchUserRequest request(3, QStringLiteral("ann"));
    EXPECT_TRUE(Response::create(request, ResponseError::commonError("Denied")).isNull());
}

TEST(UserSearchWireTest, PictureResponsesAreNeverCompressed)
{
    const UserPicture picture(5, QByteArray(4096, 'a'), UserPictureProperties(), 1, 2);
    const UserPictureResponse response(6, UserPictureResponse::CreatedOrUpdated, 5, picture);
    EXPECT_GT(response.toByteArray(true).size(), 4096);
}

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

TEST(UserSearchWireTest, ErrorReplyToAPictureIsBuilt)
{
    const SetUserPictureRequest request(5, 12, "png", UserPictureProperties());
    const QSharedPointer<Response> response = Response::create(request, ResponseError::commonError("Denied"));
    ASSERT_FALSE(response.isNull());
    EXPECT_TRUE(dynamic_cast<SetUserPictureResponse *>(response.data()));
    EXPECT_EQ(response->error().errorText(), QStringLiteral("Denied"));
}

} // namespace
