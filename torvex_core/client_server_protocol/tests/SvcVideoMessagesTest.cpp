/*
 * Tests the SVC video and screen-sharing messages in both directions: from an ArgList to a message
 * and its text, and from a message to its items and bytes. A sample frame and its serialised form,
 * built once at the top, feed the table of read cases and the item comparisons below it. The
 * remaining tests cover the getters of default-constructed messages and the type field at the
 * start of the final byte form, which is used to tell whether a payload was left uncompressed.
 */
#include "messages/svc_video/KeyFrameForScreenSharingRequiredEvent.h"
#include "messages/svc_video/KeyFrameForScreenSharingRequiredRequest.h"
#include "messages/svc_video/KeyFrameForScreenSharingRequiredResponse.h"
#include "messages/svc_video/ScreenVideoFrameEvent.h"
#include "messages/svc_video/SendScreenVideoFrameRequest.h"
#include "messages/svc_video/SendScreenVideoFrameResponse.h"
#include "messages/svc_video/SvcVideoFrameEvent.h"
#include "messages/svc_video/TransmitSvcVideoFrameRequest.h"
#include "messages/svc_video/TransmitSvcVideoFrameResponse.h"
#include "impl/SvcVideoFrameSerializer.h"
#include "serialization/ArgList.h"

#include "EntitySerializerTestSupport.h"
#include "MessageReadCase.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// These three constants build on each other and are initialised in the order they stand: the
// frame, its bytes, then the shortened bytes. Moving frameBytes above frame would serialise an
// object not yet constructed.
const SvcVideoFrame frame = entity_samples::svcVideoFrame();
// The serializer is called directly, so comparing a message's item with these bytes shows that it
// carries the frame's own byte form and nothing more.
const QByteArray frameBytes = client_server_protocol_impl::SvcVideoFrameSerializer::toByteArray(frame);
// Every getter of the message succeeds on these; only the frame inside is cut before its original size.
const QByteArray truncatedFrameBytes = firstItems(frameBytes, 9).toByteArray();

// An Int32 in place of an Int64 is refused, not widened, and a surplus last item is ignored even
// when it holds an error. An empty frame item is the null frame inside a valid message, whereas a
// truncated frame or the single byte ff makes the whole message null. The same ff in the error
// slot of SendScreenVideoFrameResponse is milder: the response stays valid, shows no error and
// logs a line of its own. Designated initialisers must follow the order of the struct's fields.
INSTANTIATE_TEST_SUITE_P(SvcVideo, MessageReadTest, testing::Values(
    MessageReadCase{.name = "TransmitFrame", .read = readAs<TransmitSvcVideoFrameRequest>(),
                    .args = Items().int32(3).bytes(frameBytes),
                    .text = "TransmitSvcVideoFrameRequest[requestId()=3, m_svcVideoFrame=SvcVideoFrame["
                            "m_sequenceNumber=7, m_isKeyFrame=true, m_layers.size()=2, m_originalSize=QSize[1280x720]]]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TransmitTruncatedFrame", .read = readAs<TransmitSvcVideoFrameRequest>(),
                    .args = Items().int32(3).bytes(truncatedFrameBytes), .isNull = true,
                    .text = "TransmitSvcVideoFrameRequest[Null]", .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TransmitEmptyFrameItemIsTheNullFrame", .read = readAs<TransmitSvcVideoFrameRequest>(),
                    .args = Items().int32(3).bytes(QByteArray()),
                    .text = "TransmitSvcVideoFrameRequest[requestId()=3, m_svcVideoFrame=SvcVideoFrame["
                            "m_sequenceNumber=0, m_isKeyFrame=false, m_layers.size()=0, m_originalSize=QSize[-1x-1]]]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TransmitWithoutFrame", .read = readAs<TransmitSvcVideoFrameRequest>(),
                    .args = Items().int32(3), .isNull = true, .text = "TransmitSvcVideoFrameRequest[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "FrameEventNamesItsSender", .read = readAs<SvcVideoFrameEvent>(),
                    .args = Items().int64(11).int64(42).bytes(frameBytes).string("extra"),
                    .text = "SvcVideoFrameEvent[m_svcVideoFrameEventId=11, m_senderUserId=42, "
                            "m_svcVideoFrame=SvcVideoFrame[m_sequenceNumber=7, m_isKeyFrame=true, m_layers.size()=2, "
                            "m_originalSize=QSize[1280x720]]]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "FrameEventWithInt32Sender", .read = readAs<SvcVideoFrameEvent>(),
                    .args = Items().int64(11).int32(42).bytes(frameBytes), .isNull = true,
                    .text = "SvcVideoFrameEvent[Null]", .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "FrameEventWithFrameThatIsNoList", .read = readAs<SvcVideoFrameEvent>(),
                    .args = Items().int64(11).int64(42).bytes(QByteArray::fromHex("ff")), .isNull = true,
                    .text = "SvcVideoFrameEvent[Null]", .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TransmitResponseFromTwoItems", .read = readAs<TransmitSvcVideoFrameResponse>(),
                    .args = Items().int32(3).int64(1765843200123),
                    .text = "TransmitSvcVideoFrameResponse[requestId()=3, error()=" + noErrorText
                                    + ", m_serverUtcTimestampInMillis=1765843200123]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TransmitResponseThirdItemIgnored", .read = readAs<TransmitSvcVideoFrameResponse>(),
                    .args = Items().int32(3).int64(7).bytes(ResponseError::commonError("x").toByteArray()),
                    .text = "TransmitSvcVideoFrameResponse[requestId()=3, error()=" + noErrorText
                                    + ", m_serverUtcTimestampInMillis=7]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TransmitResponseWithErrorSlotFirst", .read = readAs<TransmitSvcVideoFrameResponse>(),
                    .args = Items().int32(3).bytes(QByteArray()).int64(7), .isNull = true,
                    .text = "TransmitSvcVideoFrameResponse[Null]", .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "ScreenFrameRequest", .read = readAs<SendScreenVideoFrameRequest>(),
                    .args = Items().int32(4).int64(9).bytes(QByteArray(1500, 'v')),
                    .text = "SendScreenVideoFrameRequest[requestId()=4, m_roomId=9, "
                                    "m_screenVideoFrameData.length()=1500]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "ScreenFrameRequestWithoutFrame", .read = readAs<SendScreenVideoFrameRequest>(),
                    .args = Items().int32(4).int64(9), .isNull = true, .text = "SendScreenVideoFrameRequest[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "ScreenFrameResponseMalformedErrorSlot", .read = readAs<SendScreenVideoFrameResponse>(),
                    .args = Items().int32(4).bytes(QByteArray::fromHex("ff")),
                    .text = "SendScreenVideoFrameResponse[requestId()=4, error()=" + noErrorText + "]",
                    .lines = {"Invalid serializedResponseError"}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "ScreenFrameEventShowsLength", .read = readAs<ScreenVideoFrameEvent>(),
                    .args = Items().int64(9).int64(12).bytes(QByteArray(1500, 'q')),
                    .text = "ScreenVideoFrameEvent[m_roomId=9, m_screenPublisherUserId=12, "
                                    "m_screenVideoFrameData.length()=1500]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "ScreenFrameEventWithInt32Publisher", .read = readAs<ScreenVideoFrameEvent>(),
                    .args = Items().int64(9).int32(12).bytes("q"), .isNull = true,
                    .text = "ScreenVideoFrameEvent[Null]", .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "KeyFrameRequest", .read = readAs<KeyFrameForScreenSharingRequiredRequest>(),
                    .args = Items().int32(5).int64(9).int64(12),
                    .text = "KeyFrameForScreenSharingRequiredRequest[requestId()=5, m_roomId=9, "
                                    "m_screenPublisherUserId=12]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "KeyFrameRequestWithoutPublisherIsShortened",
                    .read = readAs<KeyFrameForScreenSharingRequiredRequest>(),
                    .args = Items().int32(5)
                        .int64(9), .isNull = true,
                    .text = "KeyFrameForScreenSharingRequiredRequest[Null]", .lines = {wrongArgs},
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "KeyFrameResponse", .read = readAs<KeyFrameForScreenSharingRequiredResponse>(),
                    .args = Items().int32(5).bytes(QByteArray()),
                    .text = "KeyFrameForScreenSharingRequiredResponse[requestId()=5, error()=" + noErrorText + "]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "KeyFrameEvent", .read = readAs<KeyFrameForScreenSharingRequiredEvent>(),
                    .args = Items().int64(9),
                    .text = "KeyFrameForScreenSharingRequiredEvent[isNull()=false, m_roomId=9]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "KeyFrameEventWithStringRoomIsNotShortened",
                    .read = readAs<KeyFrameForScreenSharingRequiredEvent>(), .args = Items().string("9"),
                    .isNull = true, .text = "KeyFrameForScreenSharingRequiredEvent[isNull()=true, m_roomId=-1]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels}),
    rowName<MessageReadCase>);

// The defaults aren't uniform: room and publisher ids start at -1, but the event id, sender id and
// server timestamp start at 0. Code that looked for a missing sender by comparing with -1 would
// not find it.
TEST(SvcVideoMessagesTest, NullMessagesHoldTheirDefaults)
{
    EXPECT_TRUE(TransmitSvcVideoFrameRequest().svcVideoFrame().isNull());
    EXPECT_EQ(SvcVideoFrameEvent().svcVideoFrameEventId(), 0);
    EXPECT_EQ(SvcVideoFrameEvent().senderUserId(), 0);
    EXPECT_TRUE(SvcVideoFrameEvent().svcVideoFrame().isNull());
    EXPECT_EQ(TransmitSvcVideoFrameResponse().serverUtcTimestampInMillis(), 0);
    EXPECT_EQ(SendScreenVideoFrameRequest().roomId(), -1);
    EXPECT_TRUE(SendScreenVideoFrameRequest().screenVideoFrameData().isEmpty());
    EXPECT_EQ(ScreenVideoFrameEvent().roomId(), -1);
    EXPECT_EQ(ScreenVideoFrameEvent().screenPublisherUserId(), -1);
    EXPECT_EQ(KeyFrameForScreenSharingRequiredRequest().roomId(), -1);
    EXPECT_EQ(KeyFrameForScreenSharingRequiredRequest().screenPublisherUserId(), -1);
    EXPECT_EQ(KeyFrameForScreenSharingRequiredEvent().roomId(), -1);
}

// Compares items rather than text, so a change in item type, order or count fails here. EXPECT_EQ
// deduces the type of each side on its own, hence the explicit conversion of Items to ArgList.
TEST(SvcVideoMessagesTest, FramesTravelInTheirByteForm)
{
    EXPECT_EQ(TransmitSvcVideoFrameRequest(3, frame).toArgs(), ArgList(Items().int32(3).bytes(frameBytes)));
    // A null frame still takes up its slot, as an empty byte array. The row
    // TransmitEmptyFrameItemIsTheNullFrame reads that form back as a null frame; with the item
    // left out, the request would be refused.
    EXPECT_EQ(TransmitSvcVideoFrameRequest(3, SvcVideoFrame()).toArgs(), ArgList(Items().int32(3).bytes({})));
    EXPECT_EQ(SvcVideoFrameEvent(11, 42, frame).toArgs(), ArgList(Items().int64(11).int64(42).bytes(frameBytes)));
    // In this round trip the reader gets the writer's own items, and the frame is compared by
    // value, since its text shows just the number of layers.
    const SvcVideoFrameEvent read = SvcVideoFrameEvent::fromArgs(SvcVideoFrameEvent(11, 42, frame).toArgs());
    EXPECT_EQ(read.senderUserId(), 42);
    EXPECT_EQ(read.svcVideoFrame(), frame);
}

// Although the response prints an error(), it writes two items, the request id and the timestamp.
// The reader expects the timestamp as item 1: the table row with an error slot before it is
// refused.
TEST(SvcVideoMessagesTest, TransmitResponseWritesNoErrorItem)
{
    EXPECT_EQ(TransmitSvcVideoFrameResponse(3, 7).toArgs(), ArgList(Items().int32(3).int64(7)));
}

// Takes the first two bytes as a little-endian number, so 05 01 reads as 0x0105 = 261. The input
// must hold at least 2 bytes.
qint16 firstTypeField(const QByteArray &bytes)
{
    return qFromLittleEndian<qint16>(bytes.constData());
}

// Two signs are looked for: the first field still names the message's own type, and the output is
// longer than the payload. 300000 equal bytes would shrink to a small fraction under compression,
// so a size above 300000 means that they went out as they are.
TEST(SvcVideoMessagesTest, ScreenFramesAreNeverCompressedWhileKeyFrameRequestsFollowTheOrdinaryRule)
{
    // This frame and the frameBytes below hide the file-level constants of the same names, so
    // within this test they mean the screen request and its bytes.
    const SendScreenVideoFrameRequest frame(4, 9, QByteArray(300000, 'v'));
    const QByteArray frameBytes = frame.toByteArray(true);
    EXPECT_EQ(firstTypeField(frameBytes), NetworkMessageType::SendScreenVideoFrameRequest);
    EXPECT_GT(frameBytes.size(), 300000);

    const ScreenVideoFrameEvent event(9, 12, QByteArray(300000, 'v'));
    EXPECT_EQ(firstTypeField(event.toByteArray(true)), NetworkMessageType::ScreenVideoFrameEvent);

    // Here the 300000 bytes sit in the one layer of a frame, so the checks reach through the
    // frame's serialised form as well as the message around it.
    const SvcVideoFrame bigFrame(1, true, {SvcVideoFrame::Layer{QSize(1920, 1080), 0, QByteArray(300000, 'v')}},
                                 QSize(1920, 1080));
    const QByteArray transmitBytes = TransmitSvcVideoFrameRequest(3, bigFrame).toByteArray(true);
    EXPECT_EQ(firstTypeField(transmitBytes), NetworkMessageType::TransmitSvcVideoFrameRequest);
    EXPECT_GT(transmitBytes.size(), 300000);
    EXPECT_EQ(firstTypeField(SvcVideoFrameEvent(11, 42, bigFrame).toByteArray(true)),
              NetworkMessageType::SvcVideoFrameEvent);

    // The three ids take 4 + 8 + 8 = 20 bytes before tags, far below the 256 bytes named in the
    // failure text. This covers the small side of the ordinary rule: the type field stays the
    // request's own although toByteArray is given true, as in the calls above.
    const KeyFrameForScreenSharingRequiredRequest keyFrame(5, 9, 12);
    EXPECT_EQ(firstTypeField(keyFrame.toByteArray(true)), NetworkMessageType::KeyFrameForScreenSharingRequiredRequest)
        << "a payload of 256 bytes or less stays plain";
}

} // namespace
