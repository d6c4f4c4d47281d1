/*
 * Pins down the behaviour that messages share, mostly through the logout pair: null messages,
 * their byte and text forms, what fromArgs logs, and when clone gives nothing. Further tests cover
 * the request id counter, with its wrap and its use from two threads, and the hash of a user
 * session id. Tests that expect complaints open a LogCapture first and compare exact texts, so
 * rewording a log message means changing it here as well.
 */
#include "core/UserSessionIdHash.h"
#include "impl/RequestIdCounter.h"
#include "messages/connection/LogoutRequest.h"
#include "messages/connection/LogoutResponse.h"
#include "serialization/ArgList.h"

#include "LogCapture.h"
#include "MessageReadCase.h"
#include "TestBlobMessage.h"

#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace client_server_protocol;

namespace {

TEST(MessageModelTest, DefaultConstructedMessagesAreTheNullMessagesOfTheirType)
{
    const LogoutRequest request;
    EXPECT_TRUE(request.isNull());
    EXPECT_EQ(request.type(), NetworkMessageType::LogoutRequest);
    EXPECT_EQ(request.requestId(), 0);
    EXPECT_TRUE(request.isRequest());
    EXPECT_FALSE(request.isResponse());

    const LogoutResponse response;
    EXPECT_TRUE(response.isNull());
    EXPECT_EQ(response.type(), NetworkMessageType::LogoutResponse);
    EXPECT_EQ(response.error(), ResponseError());
    EXPECT_FALSE(response.isRequest());
    EXPECT_TRUE(response.isResponse());

    // An event is neither a request nor a response, so the two flags are not opposites of each
    // other.
    const TestBlobMessage<NetworkMessageType::NudgeEvent> event(QByteArray("x"));
    EXPECT_FALSE(event.isRequest());
    EXPECT_FALSE(event.isResponse());
}

// A null response is written with its default fields alone. The reader gets request id 0 and no
// error, and makes an ordinary, non-null message of them.
TEST(MessageModelTest, NullFlagDoesNotTravel)
{
    const QByteArray bytes = LogoutResponse().toByteArray(false);
    EXPECT_EQ(bytes.toHex(), "a000" "0600000000" "1800000000");
    const std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(bytes));
    ASSERT_NE(read, nullptr);
    // The cast is unchecked; it relies on the type written at the head of the bytes, which selects
    // the class created.
    const auto &response = static_cast<const LogoutResponse &>(*read);
    EXPECT_FALSE(response.isNull());
    EXPECT_EQ(response.requestId(), 0);
    EXPECT_EQ(response.error(), ResponseError());
}

// A null message prints its class and [Null], without fields. The id -1 in the last row shows that
// a negative request id prints like any other.
INSTANTIATE_TEST_SUITE_P(Logout, MessageTextTest,
    testing::Values(MessageTextCase{"NullRequest", std::make_shared<LogoutRequest>(), "LogoutRequest[Null]"},
                    MessageTextCase{"Request", std::make_shared<LogoutRequest>(3), "LogoutRequest[requestId()=3]"},
                    MessageTextCase{"NullResponse", std::make_shared<LogoutResponse>(), "LogoutResponse[Null]"},
                    MessageTextCase{"Response", std::make_shared<LogoutResponse>(5, ResponseError()),
                                    "LogoutResponse[requestId()=5, error()=ResponseError[m_errorCode.name()=NoError, "
                                    "m_errorText=]]"},
                    MessageTextCase{"ResponseWithError",
                                    std::make_shared<LogoutResponse>(-1, ResponseError::commonError("Denied")),
                                    "LogoutResponse[requestId()=-1, error()=ResponseError[m_errorCode.name()="
                                    "CommonError, m_errorText=Denied]]"}),
    rowName<MessageTextCase>);

// File and function are those of the place where the line is logged, so the logging has to stay
// inside fromArgs itself; moved into a shared helper, it would name the helper instead.
TEST(MessageModelTest, FailedFromArgsLogsWrongArgsFromTheClassesOwnReader)
{
    LogCapture log;
    EXPECT_TRUE(LogoutRequest::fromArgs(ArgList()).isNull());
    const QList<CapturedLogEntry> entries = log.entries();
    // Stops here on a wrong count, since the checks below index the first entry.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].type, QtCriticalMsg);
    EXPECT_EQ(entries[0].text, QStringLiteral("Wrong args: \"%1\"").arg(ArgList().toString()));
    EXPECT_EQ(entries[0].category, "default");
    EXPECT_TRUE(entries[0].file.endsWith("IdOnlyRequest.h")) << entries[0].file.toStdString();
    EXPECT_TRUE(entries[0].function.contains("LogoutRequest::fromArgs")) << entries[0].function.toStdString();
    EXPECT_GT(entries[0].line, 0);
}

// Error bytes that cannot be read do not refuse the list: id 8 is kept, the error falls back to
// the default ResponseError, and a critical line tells of it.
TEST(MessageModelTest, MalformedErrorItemStillGivesTheResponse)
{
    ArgList args;
    args.addInt32(8);
    args.addByteArray(QByteArray::fromHex("ff"));
    LogCapture log;
    const LogoutResponse response = LogoutResponse::fromArgs(args);
    EXPECT_FALSE(response.isNull());
    EXPECT_EQ(response.requestId(), 8);
    EXPECT_EQ(response.error(), ResponseError());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Invalid serializedResponseError"});
}

TEST(MessageCloneTest, TypeWithoutAClassGivesNoCopy)
{
    LogCapture log;
    EXPECT_EQ(TestBlobMessage<NetworkMessageType::Unknown>().clone(), nullptr);
    EXPECT_EQ(TestBlobMessage<NetworkMessageType::SetTextMessageReadTimestampsResponse>().clone(), nullptr);
    EXPECT_EQ(TestBlobMessage<NetworkMessageType::NetworkMessageWithCompressedArgsDataMark>().clone(), nullptr);
    // The lines come in the order of the calls above: 205 is the number of
    // SetTextMessageReadTimestampsResponse, 32512 that of the compression mark.
    EXPECT_EQ(log.texts(QtCriticalMsg), (QStringList{"NetworkMessageType::Unknown is unexpected",
                                                     "Unhandled case: \"205\"", "Unhandled case: \"32512\""}));
}

// The type is registered, but for LogoutRequest. Copying this object as a LogoutRequest would
// treat it as a class it is not, so clone has to give null.
TEST(MessageCloneTest, MessageOfAnotherClassWithARegisteredTypeIsNotCopiedAsThatClass)
{
    LogCapture log;
    EXPECT_EQ(TestBlobMessage<NetworkMessageType::LogoutRequest>(QByteArray("x")).clone(), nullptr);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Message class does not own its type: \"LogoutRequest\""});
}

TEST(RequestIdTest, CounterStartsAtOneAndWrapsAfterTheLargestId)
{
    client_server_protocol_impl::RequestIdCounter fresh;
    EXPECT_EQ(fresh.next(), 1);
    EXPECT_EQ(fresh.next(), 2);

    // The constructor argument is the first id handed out. After 2147483647 come -2147483648 and
    // -2147483647, so ids can be negative.
    client_server_protocol_impl::RequestIdCounter nearTheEnd(std::numeric_limits<qint32>::max());
    EXPECT_EQ(nearTheEnd.next(), std::numeric_limits<qint32>::max());
    EXPECT_EQ(nearTheEnd.next(), std::numeric_limits<qint32>::min());
    EXPECT_EQ(nearTheEnd.next(), std::numeric_limits<qint32>::min() + 1);
}

TEST(RequestIdTest, TwoThreadsNeverGetTheSameId)
{
    constexpr int idsPerThread = 20000;
    QList<qint32> first;
    QList<qint32> second;
    // Each thread fills a list of its own, so the id source is the only thing they share.
    auto draw = [](QList<qint32> &ids) {
        for (int i = 0; i < idsPerThread; ++i)
            ids.append(Request::nextRequestId());
    };
    // std::ref is needed because QThread::create stores copies of its arguments, and the ids must
    // land in the lists declared above.
    std::unique_ptr<QThread> one(QThread::create(draw, std::ref(first)));
    std::unique_ptr<QThread> two(QThread::create(draw, std::ref(second)));
    one->start();
    two->start();
    // The lists may be read only once both threads have finished; each wait gives up after 60
    // seconds.
    ASSERT_TRUE(one->wait(QDeadlineTimer(60000)));
    ASSERT_TRUE(two->wait(QDeadlineTimer(60000)));

    QSet<qint32> all(first.cbegin(), first.cend());
    all.unite(QSet<qint32>(second.cbegin(), second.cend()));
    // The set drops duplicates, so it reaches 40000 only if no id was drawn twice.
    EXPECT_EQ(all.size(), 2 * idsPerThread);
    // Each thread sees its own ids rising, and together they leave no gap.
    EXPECT_TRUE(std::is_sorted(first.cbegin(), first.cend()));
    EXPECT_TRUE(std::is_sorted(second.cbegin(), second.cend()));
    const auto [lowest, highest] = std::minmax_element(all.cbegin(), all.cend());
    // Ids 1 to 40000, for example, give 40000 - 1 + 1 = 40000. This holds only while nothing else
    // in the process draws ids during the test and the counter does not wrap in the middle of it.
    EXPECT_EQ(*highest - *lowest + 1, 2 * idsPerThread);
}

struct HashCase
{
    const char *name;
    QByteArray userSessionId;
    // Two hex digits for each byte kept, so 32 digits for 16 bytes.
    const char *expectedHex;
};

class UserSessionIdHashTest : public testing::TestWithParam<HashCase>
{
};

// A SHA-1 digest has 20 bytes; the first 16 are kept and the last four dropped.
TEST_P(UserSessionIdHashTest, IsTheSha1DigestCutTo16Bytes)
{
    EXPECT_EQ(calcUserSessionIdHash(GetParam().userSessionId).toHex(), QByteArray(GetParam().expectedHex));
}

INSTANTIATE_TEST_SUITE_P(Ids, UserSessionIdHashTest,
    testing::Values(HashCase{"Empty", QByteArray(), "da39a3ee5e6b4b0d3255bfef95601890"},
                    HashCase{"Abc", QByteArray("abc"), "a9993e364706816aba3e25717850c26c"}),
    rowName<HashCase>);

} // namespace
