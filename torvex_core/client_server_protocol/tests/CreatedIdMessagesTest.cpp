/*
 * Checks the four responses that carry an error item and then an id. A table feeds hand-made
 * argument lists to the readers, and typed tests run the same checks over all four classes: null
 * message, error reply and success. The idOf specializations let these shared tests reach the id
 * through whichever getter a class has. The rule under test is that a message without an id holds
 * -1, also in the list it writes.
 */
#include "messages/created_ids/CreatePrivateRoomResponse.h"
#include "messages/created_ids/CreatePublicRoomResponse.h"
#include "messages/created_ids/CreateTextMessageResponse.h"
#include "messages/created_ids/UpdateTextMessageResponse.h"

#include "MessageReadCase.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace client_server_protocol;

namespace {

// Serialized error used as the second item of rows that have an error but no id.
const QByteArray deniedBytes = ResponseError::commonError("Denied").toByteArray();

// CreatePrivateRoomResponse is the lenient reader: with a missing id, or with the string 17 in its
// place, it still gives a valid message with id -1. The other three become null when the id is
// missing. The error item is required even by the lenient one. Error bytes that cannot be parsed
// do not refuse a message: it reads as having no error, keeps its id 40, and one line is logged.
// An item after the id, like the int8 in PrivateRoomWithId, is ignored.
INSTANTIATE_TEST_SUITE_P(
    CreatedIds, MessageReadTest,
    testing::Values(
        MessageReadCase{"PrivateRoomWithoutIdReadsMinusOne", readAs<CreatePrivateRoomResponse>(),
                        Items().int32(1).bytes(deniedBytes), false,
                        "CreatePrivateRoomResponse[requestId()=1, "
                        "error()=ResponseError[m_errorCode.name()=CommonError, m_errorText=Denied], m_createdRoomId=-1]",
                        {}},
        MessageReadCase{"PrivateRoomWithStringIdReadsMinusOne", readAs<CreatePrivateRoomResponse>(),
                        Items().int32(1).bytes({}).string("17"), false,
                        "CreatePrivateRoomResponse[requestId()=1, error()=" + noErrorText + ", m_createdRoomId=-1]", {}},
        MessageReadCase{"PrivateRoomWithId", readAs<CreatePrivateRoomResponse>(),
                        Items().int32(1).bytes({}).int64(17).int8(0), false,
                        "CreatePrivateRoomResponse[requestId()=1, error()=" + noErrorText + ", m_createdRoomId=17]", {}},
        MessageReadCase{"PrivateRoomWithoutErrorItem", readAs<CreatePrivateRoomResponse>(), Items().int32(1), true,
                        "CreatePrivateRoomResponse[Null]", {wrongArgs}},
        MessageReadCase{"PublicRoomWithoutId", readAs<CreatePublicRoomResponse>(),
                        Items().int32(1).bytes(deniedBytes), true, "CreatePublicRoomResponse[Null]", {wrongArgs}},
        MessageReadCase{"PublicRoomWithStringId", readAs<CreatePublicRoomResponse>(),
                        Items().int32(1).bytes({}).string("17"), true, "CreatePublicRoomResponse[Null]", {wrongArgs}},
        MessageReadCase{"PublicRoomWithId", readAs<CreatePublicRoomResponse>(),
                        Items().int32(3).bytes({}).int64(17), false,
                        "CreatePublicRoomResponse[requestId()=3, error()=" + noErrorText + ", m_createdRoomId=17]", {}},
        MessageReadCase{"CreatedTextMessageWithoutId", readAs<CreateTextMessageResponse>(),
                        Items().int32(1).bytes({}), true, "CreateTextMessageResponse[Null]", {wrongArgs}},
        MessageReadCase{"CreatedTextMessageWithMalformedErrorItem", readAs<CreateTextMessageResponse>(),
                        Items().int32(1).bytes("\xff").int64(40), false,
                        "CreateTextMessageResponse[requestId()=1, error()=" + noErrorText + ", m_createdTextMessageId=40]",
                        {"Invalid serializedResponseError"}},
        MessageReadCase{"UpdatedTextMessageWithoutId", readAs<UpdateTextMessageResponse>(),
                        Items().int32(1).bytes({}), true, "UpdateTextMessageResponse[Null]", {wrongArgs}},
        MessageReadCase{"UpdatedTextMessageWithId", readAs<UpdateTextMessageResponse>(),
                        Items().int32(2).bytes({}).int64(41), false,
                        "UpdateTextMessageResponse[requestId()=2, error()=" + noErrorText + ", m_updatedTextMessageId=41]",
                        {}}),
    rowName<MessageReadCase>);

// Every class of the family holds -1 wherever it carries no id.
template<class T>
class CreatedIdResponseTest : public testing::Test
{
};

// Has no general body, so a class added to the type list below also needs its own specialization,
// or the tests fail to link.
template<class T>
qint64 idOf(const T &response);
template<>
qint64 idOf(const CreatePublicRoomResponse &response)
{
    return response.createdRoomId();
}
template<>
qint64 idOf(const CreatePrivateRoomResponse &response)
{
    return response.createdRoomId();
}
template<>
qint64 idOf(const CreateTextMessageResponse &response)
{
    return response.createdTextMessageId();
}
template<>
qint64 idOf(const UpdateTextMessageResponse &response)
{
    return response.updatedTextMessageId();
}

using CreatedIdResponses = testing::Types<CreatePublicRoomResponse, CreatePrivateRoomResponse,
                                          CreateTextMessageResponse, UpdateTextMessageResponse>;
TYPED_TEST_SUITE(CreatedIdResponseTest, CreatedIdResponses);

TYPED_TEST(CreatedIdResponseTest, NullMessageHoldsMinusOne)
{
    const TypeParam response;
    EXPECT_TRUE(response.isNull());
    EXPECT_EQ(idOf(response), -1);
    // Only the common ending of the text is compared, because the class names in front of it
    // differ.
    EXPECT_TRUE(response.toString().endsWith("Response[Null]"));
}

TYPED_TEST(CreatedIdResponseTest, ErrorReplyWritesMinusOneAndReadsBackTheSameError)
{
    const ResponseError error = ResponseError::commonError("Room name is taken");
    const TypeParam reply(7, error);
    const ArgList args = reply.toArgs();
    // Starts at 0 so that the -1 checked below can only have come from the list.
    qint64 id = 0;
    ASSERT_TRUE(args.getInt64(2, &id));
    EXPECT_EQ(id, -1);
    const TypeParam read = TypeParam::fromArgs(args);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.requestId(), 7);
    EXPECT_EQ(read.error(), error);
    EXPECT_EQ(idOf(read), -1);
}

TYPED_TEST(CreatedIdResponseTest, SuccessWritesAnEmptyErrorItem)
{
    // This id needs more than 32 bits; cut down to 32 it would come back as 705032704 and the last
    // check would fail.
    const TypeParam success(8, qint64(5000000000));
    const ArgList args = success.toArgs();
    ASSERT_EQ(args.count(), 3);
    // Filled beforehand so that the empty result proves the item was read and not just left alone.
    QByteArray errorItem("not empty");
    ASSERT_TRUE(args.getByteArray(1, &errorItem));
    EXPECT_TRUE(errorItem.isEmpty());
    EXPECT_EQ(idOf(TypeParam::fromArgs(args)), 5000000000);
}

// The label of the id depends on the class: a created room and an updated message use different
// field names, and an error reply prints -1 after the error.
TEST(CreatedIdMessagesTest, TextFormNamesTheId)
{
    EXPECT_EQ(CreatePublicRoomResponse(3, qint64(17)).toString(),
              "CreatePublicRoomResponse[requestId()=3, error()=" + noErrorText + ", m_createdRoomId=17]");
    EXPECT_EQ(UpdateTextMessageResponse(4, ResponseError::commonError("Gone")).toString(),
              "UpdateTextMessageResponse[requestId()=4, error()=ResponseError[m_errorCode.name()=CommonError, "
              "m_errorText=Gone], m_updatedTextMessageId=-1]");
}

} // namespace
