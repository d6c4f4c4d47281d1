#include "messages/user_search/SearchUserRequest.h"
#include "messages/user_search/SetUserPictureRequest.h"
#include "messages/user_search/SetUserPictureResponse.h"
#include "messages/user_search/UserPicturesChecksumResponse.h"

#include "MessageTableCases.h"

using namespace client_server_protocol;

namespace {

const QString noError = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");

const QList<MessageReadCase> userSearchReadCases = {
    {"SearchWithoutPhraseIsRefused",
     items([](ArgList &a) { a.addInt32(3); }),
     readAs<SearchUserRequest>(), true, "SearchUserRequest[Null]", {MessageReadCase::WrongArgs}},
    {"SearchPrintsThePhraseAndNoRequestId",
     items([](ArgList &a) { a.addInt32(3); a.addString(QStringLiteral("ann")); }),
     readAs<SearchUserRequest>(), false, "SearchUserRequest[m_searchPhrase=ann]", {}},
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
};

INSTANTIATE_TEST_SUITE_P(UserSearch, MessageTextTest, testing::ValuesIn(userSearchTextCases), MessageTextTest::name);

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
