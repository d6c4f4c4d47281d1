/*
 * Checks how thumbnail, intercom summary, remote control and nudge messages are read from item
 * lists, printed and written. A table row gives an item list, the message type that reads it, and
 * the null state, text and log lines expected; the shared MessageReadTest fixture runs the rows.
 * The single tests below add default values, the exact items of a nudge, a round trip through
 * toArgs and fromArgs, and the getters of the requests.
 */
#include "messages/thumbnails/AttachmentThumbnailRequest.h"
#include "messages/thumbnails/AttachmentThumbnailResponse.h"
#include "messages/thumbnails/NudgeEvent.h"
#include "messages/thumbnails/SetAttachmentThumbnailRequest.h"
#include "messages/thumbnails/SetAttachmentThumbnailResponse.h"
#include "messages/thumbnails/SetRemoteControlEnabledRequest.h"
#include "messages/thumbnails/SetRemoteControlEnabledResponse.h"
#include "messages/thumbnails/SetUserIntercomSummaryRequest.h"
#include "messages/thumbnails/SetUserIntercomSummaryResponse.h"
#include "serialization/ArgList.h"

#include "MessageReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// Serialized error with code CommonError and text x, as it stands in a response's error slot. One
// thumbnail row and one intercom row share it and spell out both parts in their expected text, so
// a change here means changing both rows.
const QByteArray commonErrorX = ResponseError::commonError(QStringLiteral("x")).toByteArray();

// Items are matched by position and type: an attachment id sent as Int32 instead of Int64 gives a
// null message and the wrongArgs line, and so does a missing item, while an extra item at the end
// is ignored. A malformed error slot is milder: the byte ff is logged as an invalid error, yet the
// response stays valid and reports no error. Null messages print in two ways. Some give just
// [Null]; SetAttachmentThumbnailRequest and SetRemoteControlEnabledRequest list their pairs with
// isNull()=true and default values. Images appear by length only.
INSTANTIATE_TEST_SUITE_P(ThumbnailAndControl, MessageReadTest, testing::Values(
    MessageReadCase{.name = "ThumbnailRequest", .read = readAs<AttachmentThumbnailRequest>(),
                    .args = Items().int32(3).int64(44).string("extra"),
                    .text = "AttachmentThumbnailRequest[requestId()=3, m_attachmentId=44]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "ThumbnailRequestWithInt32Id", .read = readAs<AttachmentThumbnailRequest>(),
                    .args = Items().int32(3).int32(44), .isNull = true, .text = "AttachmentThumbnailRequest[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "ThumbnailResponseWithError", .read = readAs<AttachmentThumbnailResponse>(),
                    .args = Items().int32(3).bytes(commonErrorX).int64(44).bytes(QByteArray(3, 'p')),
                    .text = "AttachmentThumbnailResponse[requestId()=3, error()=ResponseError[m_errorCode."
                                    "name()=CommonError, m_errorText=x], m_attachmentId=44, "
                                    "m_thumbnailImageData.length()=3]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "ThumbnailResponseWithMalformedErrorSlot", .read = readAs<AttachmentThumbnailResponse>(),
                    .args = Items().int32(3).bytes(QByteArray::fromHex("ff")).int64(44).bytes(QByteArray()),
                    .text = "AttachmentThumbnailResponse[requestId()=3, error()=" + noErrorText
                                    + ", m_attachmentId=44, m_thumbnailImageData.length()=0]",
                    .lines = {"Invalid serializedResponseError"}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "ThumbnailResponseWithoutImage", .read = readAs<AttachmentThumbnailResponse>(),
                    .args = Items().int32(3).bytes(QByteArray()).int64(44), .isNull = true,
                    .text = "AttachmentThumbnailResponse[Null]", .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "SetThumbnailShowsImageLengthOnly", .read = readAs<SetAttachmentThumbnailRequest>(),
                    .args = Items().int32(4).int64(9).bytes(QByteArray(1000, 'A')),
                    .text = "SetAttachmentThumbnailRequest[isNull()=false, requestId()=4, m_attachmentId=9, "
                                    "m_thumbnailImageData.length()=1000]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "SetThumbnailWithoutImagePrintsAllPairs", .read = readAs<SetAttachmentThumbnailRequest>(),
                    .args = Items().int32(4).int64(9), .isNull = true,
                    .text = "SetAttachmentThumbnailRequest[isNull()=true, requestId()=0, m_attachmentId=0, "
                                    "m_thumbnailImageData.length()=0]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "IntercomFourLists", .read = readAs<SetUserIntercomSummaryRequest>(),
                    .args = Items().int32(6).int64s({1, 2}).int64s({3}).int64s({}).int64s({4}),
                    .text = "SetUserIntercomSummaryRequest[requestId()=6, m_listenInRoomIds={1, 2}, "
                                    "m_talkToRoomIds={3}, m_watchVideoInRoomIds={}, m_streamVideoToRoomIds={4}]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "IntercomFourEmptyLists", .read = readAs<SetUserIntercomSummaryRequest>(),
                    .args = Items().int32(6).int64s({}).int64s({}).int64s({}).int64s({}),
                    .text = "SetUserIntercomSummaryRequest[requestId()=6, m_listenInRoomIds={}, "
                                    "m_talkToRoomIds={}, m_watchVideoInRoomIds={}, m_streamVideoToRoomIds={}]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "IntercomThreeLists", .read = readAs<SetUserIntercomSummaryRequest>(),
                    .args = Items().int32(6).int64s({1}).int64s({2}).int64s({3}), .isNull = true,
                    .text = "SetUserIntercomSummaryRequest[Null]", .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "RemoteControlUsers", .read = readAs<SetRemoteControlEnabledRequest>(),
                    .args = Items().int32(9).int64(4).int64s({12, 15}),
                    .text = "SetRemoteControlEnabledRequest[isNull()=false, requestId()=9, m_roomId=4, "
                                    "m_enabledUserIds=[12,15]]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "RemoteControlNoUsers", .read = readAs<SetRemoteControlEnabledRequest>(),
                    .args = Items().int32(9).int64(4).int64s({}),
                    .text = "SetRemoteControlEnabledRequest[isNull()=false, requestId()=9, m_roomId=4, "
                                    "m_enabledUserIds=[]]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "RemoteControlWithoutUserList", .read = readAs<SetRemoteControlEnabledRequest>(),
                    .args = Items().int32(9).int64(4), .isNull = true,
                    .text = "SetRemoteControlEnabledRequest[isNull()=true, requestId()=0, m_roomId=-1, "
                                    "m_enabledUserIds=[]]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "Nudge", .read = readAs<NudgeEvent>(), .args = Items().int64(4).int64(12),
                    .text = "NudgeEvent[m_roomId=4, m_senderUserId=12]", .check = LogCheck::AllLevels},
    MessageReadCase{.name = "NudgeWithInt32Room", .read = readAs<NudgeEvent>(),
                    .args = Items().int32(4)
        .int64(12), .isNull = true, .text = "NudgeEvent[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "IntercomResponseKeepsCommonError", .read = readAs<SetUserIntercomSummaryResponse>(),
                    .args = Items().int32(6).bytes(commonErrorX),
                    .text = "SetUserIntercomSummaryResponse[requestId()=6, error()=ResponseError["
                                    "m_errorCode.name()=CommonError, m_errorText=x]]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "ThumbnailStoredResponseWithoutErrorSlot", .read = readAs<SetAttachmentThumbnailResponse>(),
                    .args = Items().int32(6), .isNull = true, .text = "SetAttachmentThumbnailResponse[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "RemoteControlResponse", .read = readAs<SetRemoteControlEnabledResponse>(),
                    .args = Items().int32(6).bytes(QByteArray()),
                    .text = "SetRemoteControlEnabledResponse[requestId()=6, error()=" + noErrorText + "]",
                    .check = LogCheck::AllLevels}),
    rowName<MessageReadCase>);

// A default-constructed message shows the same values as one whose items were refused: the remote
// control row without a user list prints m_roomId=-1 too. Code that skips isNull() would work with
// these values.
TEST(ThumbnailAndControlMessagesTest, NullMessagesHoldTheirDefaults)
{
    // The unset room id is -1 here but 0 in NudgeEvent, so no single room id marks a null message
    // across the types.
    EXPECT_EQ(SetRemoteControlEnabledRequest().roomId(), -1);
    EXPECT_EQ(AttachmentThumbnailRequest().attachmentId(), 0);
    EXPECT_EQ(NudgeEvent().roomId(), 0);
    EXPECT_EQ(NudgeEvent().senderUserId(), 0);
    EXPECT_EQ(NudgeEvent().toString(), "NudgeEvent[Null]");
    // A nudge is neither request nor response, which fits its item list: that starts with the room
    // id and has no request id in front.
    EXPECT_FALSE(NudgeEvent().isRequest());
    EXPECT_FALSE(NudgeEvent().isResponse());
}

// The whole item list is compared, so number, order and Int64 type are fixed at once. The type
// matters for reading: a room id written as Int32 is refused, as the NudgeWithInt32Room row shows.
TEST(ThumbnailAndControlMessagesTest, NudgeIsWrittenAsExactlyTwoInt64Items)
{
    EXPECT_EQ(NudgeEvent(4, 12).toArgs(), ArgList(Items().int64(4).int64(12)));
}

// The round trip works on item lists: the error passes through its own serialized bytes, but the
// message as a whole is not turned into bytes.
TEST(ThumbnailAndControlMessagesTest, IntercomResponseWithCommonErrorReadsBackCodeAndText)
{
    const SetUserIntercomSummaryResponse written(8, ResponseError::commonError(QStringLiteral("Not a member")));
    const SetUserIntercomSummaryResponse read = SetUserIntercomSummaryResponse::fromArgs(written.toArgs());
    // Checked first, because a refused list would give a null response and the mismatches below
    // would only be consequences.
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.requestId(), 8);
    EXPECT_EQ(read.error().errorCode(), ResponseErrorCode::CommonError);
    EXPECT_EQ(read.error().errorText(), "Not a member");
}

// The table compares text; here the getters must return the values read. That matters most for the
// image, whose text shows just its length.
TEST(ThumbnailAndControlMessagesTest, RequestsKeepTheValuesRead)
{
    const SetRemoteControlEnabledRequest remoteControl =
        SetRemoteControlEnabledRequest::fromArgs(Items().int32(9).int64(4).int64s({12, 15}));
    EXPECT_EQ(remoteControl.requestId(), 9);
    EXPECT_EQ(remoteControl.roomId(), 4);
    // The extra parentheses keep the comma inside the braces from splitting the macro arguments;
    // the one-element lists further down need none.
    EXPECT_EQ(remoteControl.enabledUserIds(), (QList<qint64>{12, 15}));

    // Three arbitrary bytes are accepted as image data, so reading does not check that they form
    // an image.
    const SetAttachmentThumbnailRequest thumbnail =
        SetAttachmentThumbnailRequest::fromArgs(Items().int32(4).int64(9).bytes("png"));
    EXPECT_EQ(thumbnail.attachmentId(), 9);
    EXPECT_EQ(thumbnail.thumbnailImageData(), "png");

    // The lists carry the ids 1 to 4 in item order: listen, talk, watch, stream. They share one
    // type, so a type check cannot reveal two swapped lists; only the differing values can.
    const SetUserIntercomSummaryRequest intercom = SetUserIntercomSummaryRequest::fromArgs(
        Items().int32(6).int64s({1}).int64s({2}).int64s({3}).int64s({4}));
    EXPECT_EQ(intercom.listenInRoomIds(), QList<qint64>{1});
    EXPECT_EQ(intercom.talkToRoomIds(), QList<qint64>{2});
    EXPECT_EQ(intercom.watchVideoInRoomIds(), QList<qint64>{3});
    EXPECT_EQ(intercom.streamVideoToRoomIds(), QList<qint64>{4});
}

} // namespace
