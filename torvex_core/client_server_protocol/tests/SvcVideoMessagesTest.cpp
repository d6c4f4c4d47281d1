#include "messages/svc_video/KeyFrameForScreenSharingRequiredEvent.h"
#include "messages/svc_video/KeyFrameForScreenSharingRequiredRequest.h"
#include "messages/svc_video/KeyFrameForScreenSharingRequiredResponse.h"
#include "messages/svc_video/ScreenVideoFrameEvent.h"
#include "messages/svc_video/SendScreenVideoFrameRequest.h"
#include "messages/svc_video/SendScreenVideoFrameResponse.h"
#include "messages/svc_video/TransmitSvcVideoFrameResponse.h"
#include "serialization/ArgList.h"

#include "MessageReadTable.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace client_server_protocol;
using namespace message_tables;

namespace {

const QString noError = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");

class SvcVideoReadTest : public testing::TestWithParam<MessageReadCase>
{
};

TEST_P(SvcVideoReadTest, ReadsFieldsAndRefusesWrongLists)
{
    expectReadAsTabled(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Lists, SvcVideoReadTest, testing::Values(
    MessageReadCase{.name = "TransmitResponseFromTwoItems", .read = readAs<TransmitSvcVideoFrameResponse>(),
                    .args = Items().int32(3).int64(1765843200123),
                    .expectedText = "TransmitSvcVideoFrameResponse[requestId()=3, error()=" + noError
                                    + ", m_serverUtcTimestampInMillis=1765843200123]"},
    MessageReadCase{.name = "TransmitResponseThirdItemIgnored", .read = readAs<TransmitSvcVideoFrameResponse>(),
                    .args = Items().int32(3).int64(7).bytes(ResponseError::commonError("x").toByteArray()),
                    .expectedText = "TransmitSvcVideoFrameResponse[requestId()=3, error()=" + noError
                                    + ", m_serverUtcTimestampInMillis=7]"},
    MessageReadCase{.name = "TransmitResponseWithErrorSlotFirst", .read = readAs<TransmitSvcVideoFrameResponse>(),
                    .args = Items().int32(3).bytes(QByteArray()).int64(7),
                    .expectedText = "TransmitSvcVideoFrameResponse[Null]", .refused = true},
    MessageReadCase{.name = "ScreenFrameRequest", .read = readAs<SendScreenVideoFrameRequest>(),
                    .args = Items().int32(4).int64(9).bytes(QByteArray(1500, 'v')),
                    .expectedText = "SendScreenVideoFrameRequest[requestId()=4, m_roomId=9, "
                                    "m_screenVideoFrameData.length()=1500]"},
    MessageReadCase{.name = "ScreenFrameRequestWithoutFrame", .read = readAs<SendScreenVideoFrameRequest>(),
                    .args = Items().int32(4).int64(9),
                    .expectedText = "SendScreenVideoFrameRequest[Null]", .refused = true},
    MessageReadCase{.name = "ScreenFrameResponseMalformedErrorSlot", .read = readAs<SendScreenVideoFrameResponse>(),
                    .args = Items().int32(4).bytes(QByteArray::fromHex("ff")),
                    .expectedText = "SendScreenVideoFrameResponse[requestId()=4, error()=" + noError + "]",
                    .earlierLines = {"Invalid serializedResponseError"}},
    MessageReadCase{.name = "ScreenFrameEventShowsLength", .read = readAs<ScreenVideoFrameEvent>(),
                    .args = Items().int64(9).int64(12).bytes(QByteArray(1500, 'q')),
                    .expectedText = "ScreenVideoFrameEvent[m_roomId=9, m_screenPublisherUserId=12, "
                                    "m_screenVideoFrameData.length()=1500]"},
    MessageReadCase{.name = "ScreenFrameEventWithInt32Publisher", .read = readAs<ScreenVideoFrameEvent>(),
                    .args = Items().int64(9).int32(12).bytes("q"),
                    .expectedText = "ScreenVideoFrameEvent[Null]", .refused = true},
    MessageReadCase{.name = "KeyFrameRequest", .read = readAs<KeyFrameForScreenSharingRequiredRequest>(),
                    .args = Items().int32(5).int64(9).int64(12),
                    .expectedText = "KeyFrameForScreenSharingRequiredRequest[requestId()=5, m_roomId=9, "
                                    "m_screenPublisherUserId=12]"},
    MessageReadCase{.name = "KeyFrameRequestWithoutPublisherIsShortened",
                    .read = readAs<KeyFrameForScreenSharingRequiredRequest>(), .args = Items().int32(5).int64(9),
                    .expectedText = "KeyFrameForScreenSharingRequiredRequest[Null]", .refused = true},
    MessageReadCase{.name = "KeyFrameResponse", .read = readAs<KeyFrameForScreenSharingRequiredResponse>(),
                    .args = Items().int32(5).bytes(QByteArray()),
                    .expectedText = "KeyFrameForScreenSharingRequiredResponse[requestId()=5, error()=" + noError + "]"},
    MessageReadCase{.name = "KeyFrameEvent", .read = readAs<KeyFrameForScreenSharingRequiredEvent>(),
                    .args = Items().int64(9),
                    .expectedText = "KeyFrameForScreenSharingRequiredEvent[isNull()=false, m_roomId=9]"},
    MessageReadCase{.name = "KeyFrameEventWithStringRoomIsNotShortened",
                    .read = readAs<KeyFrameForScreenSharingRequiredEvent>(), .args = Items().string("9"),
                    .expectedText = "KeyFrameForScreenSharingRequiredEvent[isNull()=true, m_roomId=-1]",
                    .refused = true}),
    caseName<MessageReadCase>);

TEST(SvcVideoMessagesTest, NullMessagesHoldTheirDefaults)
{
    EXPECT_EQ(TransmitSvcVideoFrameResponse().serverUtcTimestampInMillis(), 0);
    EXPECT_EQ(SendScreenVideoFrameRequest().roomId(), -1);
    EXPECT_TRUE(SendScreenVideoFrameRequest().screenVideoFrameData().isEmpty());
    EXPECT_EQ(ScreenVideoFrameEvent().roomId(), -1);
    EXPECT_EQ(ScreenVideoFrameEvent().screenPublisherUserId(), -1);
    EXPECT_EQ(KeyFrameForScreenSharingRequiredRequest().roomId(), -1);
    EXPECT_EQ(KeyFrameForScreenSharingRequiredRequest().screenPublisherUserId(), -1);
    EXPECT_EQ(KeyFrameForScreenSharingRequiredEvent().roomId(), -1);
}

TEST(SvcVideoMessagesTest, TransmitResponseWritesNoErrorItem)
{
    EXPECT_EQ(TransmitSvcVideoFrameResponse(3, 7).toArgs(), ArgList(Items().int32(3).int64(7)));
}

qint16 firstTypeField(const QByteArray &bytes)
{
    return qFromLittleEndian<qint16>(bytes.constData());
}

TEST(SvcVideoMessagesTest, ScreenFramesAreNeverCompressedWhileKeyFrameRequestsFollowTheOrdinaryRule)
{
    const SendScreenVideoFrameRequest frame(4, 9, QByteArray(300000, 'v'));
    const QByteArray frameBytes = frame.toByteArray(true);
    EXPECT_EQ(firstTypeField(frameBytes), NetworkMessageType::SendScreenVideoFrameRequest);
    EXPECT_GT(frameBytes.size(), 300000);

    const ScreenVideoFrameEvent event(9, 12, QByteArray(300000, 'v'));
    EXPECT_EQ(firstTypeField(event.toByteArray(true)), NetworkMessageType::ScreenVideoFrameEvent);

    const KeyFrameForScreenSharingRequiredRequest keyFrame(5, 9, 12);
    EXPECT_EQ(firstTypeField(keyFrame.toByteArray(true)), NetworkMessageType::KeyFrameForScreenSharingRequiredRequest)
        << "a payload of 256 bytes or less stays plain";
}

} // namespace
