#include "core/Request.h"
#include "messages/invites/AcceptInviteRequest.h"
#include "messages/invites/AcceptInviteResponse.h"
#include "messages/invites/DeclineInviteRequest.h"
#include "messages/invites/DeclineInviteResponse.h"
#include "messages/invites/InviteAcceptedEvent.h"
#include "messages/invites/InviteDeclinedEvent.h"
#include "messages/invites/InviteReceivedEvent.h"
#include "messages/invites/SendInviteRequest.h"
#include "messages/invites/SendInviteResponse.h"

#include "FromArgsReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

const QString noError = QStringLiteral("error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]");

class InvitesReadingTest : public testing::TestWithParam<FromArgsReadCase>
{
};

TEST_P(InvitesReadingTest, ReadsAsTheRowSays)
{
    expectReadAsTheRowSays(GetParam());
}

// The three layouts: requests (Int32, Int64, Int64), responses (Int32, ByteArray), events (Int64, Int64).
INSTANTIATE_TEST_SUITE_P(
    Rows, InvitesReadingTest,
    testing::Values(
        FromArgsReadCase{"SendRequestNamesTheRecipient", ItemList().int32(12).int64(3).int64(8),
                         readerOf<SendInviteRequest>(), false,
                         "SendInviteRequest[requestId()=12, m_roomId=3, m_recipientUserId=8]", {}},
        FromArgsReadCase{"AcceptRequestNamesTheSender", ItemList().int32(12).int64(3).int64(8).int32(1),
                         readerOf<AcceptInviteRequest>(), false,
                         "AcceptInviteRequest[requestId()=12, m_roomId=3, m_senderUserId=8]", {}},
        FromArgsReadCase{"DeclineRequestNamesTheSender", ItemList().int32(12).int64(3).int64(8),
                         readerOf<DeclineInviteRequest>(), false,
                         "DeclineInviteRequest[requestId()=12, m_roomId=3, m_senderUserId=8]", {}},
        FromArgsReadCase{"RequestWithAnInt64RequestId", ItemList().int64(12).int64(3).int64(8),
                         readerOf<SendInviteRequest>(), true, "SendInviteRequest[Null]", {wrongArgsOfTheRow}},
        FromArgsReadCase{"RequestWithoutTheOtherUser", ItemList().int32(12).int64(3), readerOf<DeclineInviteRequest>(),
                         true, "DeclineInviteRequest[Null]", {wrongArgsOfTheRow}},
        FromArgsReadCase{"ResponseWithAnEmptyErrorItem", ItemList().int32(12).bytes({}), readerOf<SendInviteResponse>(),
                         false, "SendInviteResponse[requestId()=12, " + noError + "]", {}},
        FromArgsReadCase{"ResponseWithAnErrorThatDoesNotParse", ItemList().int32(12).bytes("\xff"),
                         readerOf<AcceptInviteResponse>(), false, "AcceptInviteResponse[requestId()=12, " + noError + "]",
                         {"Invalid serializedResponseError"}},
        FromArgsReadCase{"ResponseWithOnlyTheRequestId", ItemList().int32(12), readerOf<DeclineInviteResponse>(), true,
                         "DeclineInviteResponse[Null]", {wrongArgsOfTheRow}},
        FromArgsReadCase{"ReceivedEventNamesTheSender", ItemList().int64(3).int64(5), readerOf<InviteReceivedEvent>(),
                         false, "InviteReceivedEvent[m_roomId=3, m_senderUserId=5]", {}},
        FromArgsReadCase{"AcceptedEventNamesTheRecipient", ItemList().int64(3).int64(8),
                         readerOf<InviteAcceptedEvent>(), false, "InviteAcceptedEvent[m_roomId=3, m_recipientUserId=8]",
                         {}},
        FromArgsReadCase{"DeclinedEventNamesTheRecipient", ItemList().int64(3).int64(8),
                         readerOf<InviteDeclinedEvent>(), false, "InviteDeclinedEvent[m_roomId=3, m_recipientUserId=8]",
                         {}},
        FromArgsReadCase{"EventWithARequestIdInFront", ItemList().int32(12).int64(3).int64(8),
                         readerOf<InviteDeclinedEvent>(), true, "InviteDeclinedEvent[Null]", {wrongArgsOfTheRow}}),
    RowName());

TEST(InviteMessagesTest, FieldsReadBackInTheirPlaces)
{
    const SendInviteRequest send = SendInviteRequest::fromArgs(SendInviteRequest(12, 3, 8).toArgs());
    EXPECT_EQ(send.requestId(), 12);
    EXPECT_EQ(send.roomId(), 3);
    EXPECT_EQ(send.recipientUserId(), 8);
    const InviteReceivedEvent received = InviteReceivedEvent::fromArgs(InviteReceivedEvent(3, 5).toArgs());
    EXPECT_EQ(received.roomId(), 3);
    EXPECT_EQ(received.senderUserId(), 5);
    EXPECT_FALSE(received.isRequest());
    EXPECT_FALSE(received.isResponse());
}

// Response::create looks at nothing but the type and the id of the request.
class RefusedRequest final : public Request
{
public:
    RefusedRequest(NetworkMessageType type, qint32 requestId) : Request(type, requestId) {}
    ArgList toArgs() const override { return headArgs(); }
    QString toString() const override { return QStringLiteral("RefusedRequest"); }
};

TEST(InviteMessagesTest, RefusedSendRequestIsAnsweredWithItsResponse)
{
    const ResponseError error = ResponseError::commonError(QStringLiteral("Invitations are not supported"));
    const QSharedPointer<Response> response =
        Response::create(RefusedRequest(NetworkMessageType::SendInviteRequest, 12), error);
    ASSERT_FALSE(response.isNull());
    EXPECT_EQ(response->type(), NetworkMessageType::SendInviteResponse);
    EXPECT_EQ(response->toString(), QStringLiteral("SendInviteResponse[requestId()=12, error()=ResponseError["
                                                   "m_errorCode.name()=CommonError, m_errorText=Invitations are not "
                                                   "supported]]"));
}

} // namespace
