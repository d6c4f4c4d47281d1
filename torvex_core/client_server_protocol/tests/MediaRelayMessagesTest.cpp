/*
 * Checks the messages that are relayed between clients: camera snapshots, typing states, audio
 * frames, remote input, and the related commands. A read table gives item lists and the text or
 * refusal expected from them. A second table sends typing states through reading, writing and
 * reading again to pin down the optional editing id. A third asks messages and their clones for
 * the sending user. The remaining tests cover the default values of null messages and the sharing
 * of payload bytes between a message and its clone.
 */
#include "messages/relay/AudioFrameEvent.h"
#include "messages/relay/CameraSnapshotBroadcast.h"
#include "messages/relay/NotifyScreenSharingFinishedCommand.h"
#include "messages/relay/RemoteUserInputEvent.h"
#include "messages/relay/SvcVideoFrameEventConfirmationCommand.h"
#include "messages/relay/TransmitAudioFrameCommand.h"
#include "messages/relay/TypingStateBroadcast.h"
#include "serialization/ArgList.h"

#include "MessageReadCase.h"

#include <gtest/gtest.h>

#include <memory>

using namespace client_server_protocol;

namespace {

// Payloads such as images, audio and input data appear in the text by size only. The typing state
// accepts three items, which gives the editing id -1, or four, where the last must be an Int64: a
// bool in that place refuses the message instead of being treated as absent. Types are matched
// exactly, so an Int64 audio channel is refused where an Int32 is expected, although the value 3
// would fit. The channel itself may be negative, as -3 shows.
INSTANTIATE_TEST_SUITE_P(MediaRelay, MessageReadTest, testing::Values(
    MessageReadCase{.name = "CameraSnapshotShowsImageSize", .read = readAs<CameraSnapshotBroadcast>(),
                    .args = Items().int64(5).bytes(QByteArray(4096, 'c')),
                    .text = "CameraSnapshotBroadcast[m_userId=5, m_cameraSnapshotImageData.size()=4096]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "CameraSnapshotWithoutImage", .read = readAs<CameraSnapshotBroadcast>(),
                    .args = Items().int64(5), .isNull = true, .text = "CameraSnapshotBroadcast[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TypingThreeItemsIsNewMessage", .read = readAs<TypingStateBroadcast>(),
                    .args = Items().int64(5).int64(9).boolean(true),
                    .text = "TypingStateBroadcast[m_userId=5, m_roomId=9, m_isTyping=true, "
                                    "m_editingTextMessageId=-1]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TypingFourItemsNamesTheEditedMessage", .read = readAs<TypingStateBroadcast>(),
                    .args = Items().int64(5).int64(9).boolean(false).int64(77).string("extra"),
                    .text = "TypingStateBroadcast[m_userId=5, m_roomId=9, m_isTyping=false, "
                                    "m_editingTextMessageId=77]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TypingWithBoolAsFourthItem", .read = readAs<TypingStateBroadcast>(),
                    .args = Items().int64(5).int64(9).boolean(true).boolean(true), .isNull = true,
                    .text = "TypingStateBroadcast[Null]", .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TypingWithoutFlag", .read = readAs<TypingStateBroadcast>(),
                    .args = Items().int64(5)
                        .int64(9), .isNull = true,
                    .text = "TypingStateBroadcast[Null]", .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "ScreenSharingFinished", .read = readAs<NotifyScreenSharingFinishedCommand>(),
                    .args = Items().int64(9), .text = "NotifyScreenSharingFinishedCommand[m_roomId=9]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "ScreenSharingFinishedEmpty", .read = readAs<NotifyScreenSharingFinishedCommand>(),
                    .args = Items(), .isNull = true, .text = "NotifyScreenSharingFinishedCommand[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TransmitAudioFrame", .read = readAs<TransmitAudioFrameCommand>(),
                    .args = Items().bytes(QByteArray(960, 'a')),
                    .text = "TransmitAudioFrameCommand[m_serializedAudioFrame.size()=960]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TransmitAudioFrameAsString", .read = readAs<TransmitAudioFrameCommand>(),
                    .args = Items().string("a"), .isNull = true, .text = "TransmitAudioFrameCommand[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "AudioFrameEvent", .read = readAs<AudioFrameEvent>(),
                    .args = Items().int64(5).int32(-3).bytes(QByteArray(960, 'a')),
                    .text = "AudioFrameEvent[m_senderUserId=5, m_audioChannelId=-3, "
                                    "m_serializedAudioFrame.size()=960]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "AudioFrameEventWithInt64Channel", .read = readAs<AudioFrameEvent>(),
                    .args = Items().int64(5).int64(3).bytes("a"), .isNull = true, .text = "AudioFrameEvent[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "FrameConfirmation", .read = readAs<SvcVideoFrameEventConfirmationCommand>(),
                    .args = Items().int64(88).int64(1765843200123),
                    .text = "SvcVideoFrameEventConfirmationCommand[m_svcVideoFrameEventId=88, "
                                    "m_clientUtcTimestampInMillis=1765843200123]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "FrameConfirmationWithoutTime", .read = readAs<SvcVideoFrameEventConfirmationCommand>(),
                    .args = Items().int64(88), .isNull = true, .text = "SvcVideoFrameEventConfirmationCommand[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "RemoteInputShowsDataSize", .read = readAs<RemoteUserInputEvent>(),
                    .args = Items().int64(9).int64(5).int64(12).bytes(QByteArray(300, 'i')),
                    .text = "RemoteUserInputEvent[m_roomId=9, m_masterUserId=5, m_slaveUserId=12, "
                                    "m_eventData=QByteArray[size=300]]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "RemoteInputWithoutData", .read = readAs<RemoteUserInputEvent>(),
                    .args = Items().int64(9).int64(5).int64(12), .isNull = true, .text = "RemoteUserInputEvent[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels}),
    rowName<MessageReadCase>);

struct TypingWriteCase
{
    std::string name;
    // The broadcast under test is obtained by reading this list, so a row can state whether the
    // editing id was given explicitly or left out.
    ArgList readFrom;
    // Three when the editing id is left out on writing, four when it is included.
    qsizetype writtenItems;
    // The id expected after the second read; -1 means that no message is being edited.
    qint64 editingTextMessageId;
};

class TypingStateWriteTest : public testing::TestWithParam<TypingWriteCase>
{
};

TEST_P(TypingStateWriteTest, EditingIdTravelsOnlyWhenAMessageIsEdited)
{
    // The path is list, message, list, message. The item count is checked on the list in the
    // middle, because the second read restores -1 for a missing id and would hide whether that id
    // was written.
    const TypingStateBroadcast typing = TypingStateBroadcast::fromArgs(GetParam().readFrom);
    const ArgList written = typing.toArgs();
    EXPECT_EQ(written.count(), GetParam().writtenItems);
    const TypingStateBroadcast readBack = TypingStateBroadcast::fromArgs(written);
    EXPECT_FALSE(readBack.isNull());
    EXPECT_EQ(readBack.editingTextMessageId(), GetParam().editingTextMessageId);
}

// The value -1 is the one that is left out: an explicit -1 comes in as a fourth item and goes out
// as three. Zero counts as a real message id and is written, so a test for a positive id in the
// writer would break the last row.
INSTANTIATE_TEST_SUITE_P(EditingIds, TypingStateWriteTest, testing::Values(
    TypingWriteCase{"NewMessage", Items().int64(5).int64(9).boolean(true), 3, -1},
    TypingWriteCase{"ExplicitMinusOne", Items().int64(5).int64(9).boolean(true).int64(-1), 3, -1},
    TypingWriteCase{"EditedMessage", Items().int64(5).int64(9).boolean(true).int64(77), 4, 77},
    TypingWriteCase{"EditedMessageZero", Items().int64(5).int64(9).boolean(true).int64(0), 4, 0}),
    rowName<TypingWriteCase>);

TEST(MediaRelayMessagesTest, NullMessagesHoldTheirDefaults)
{
    EXPECT_EQ(TypingStateBroadcast().editingTextMessageId(), 0) << "not -1: the null broadcast names message 0";
    // The ids of a null remote input are -1, while the other classes checked here use 0. Code that
    // looks for an unset id cannot rely on one value for all of them; isNull is the common test.
    EXPECT_EQ(RemoteUserInputEvent().roomId(), -1);
    EXPECT_EQ(RemoteUserInputEvent().masterUserId(), -1);
    EXPECT_EQ(RemoteUserInputEvent().slaveUserId(), -1);
    EXPECT_TRUE(RemoteUserInputEvent().eventData().isEmpty());
    EXPECT_EQ(CameraSnapshotBroadcast().userId(), 0);
    EXPECT_EQ(AudioFrameEvent().audioChannelId(), 0);
    EXPECT_EQ(SvcVideoFrameEventConfirmationCommand().svcVideoFrameEventId(), 0);
}

// The request handlers relay these only for the sending session's own user, so each names its sender.
struct SenderCase
{
    std::string name;
    // Held through the base class, so one table can mix message classes; the dynamic type stays
    // intact for the casts in senderOf.
    std::shared_ptr<NetworkMessage> message;
    qint64 expectedSender;
};

// Finds the class by dynamic_cast and asks it for its sender. An unlisted class gives 0, which no
// row expects, so a row for a new class fails until a branch is added here.
qint64 senderOf(const NetworkMessage &message)
{
    if (const auto *snapshot = dynamic_cast<const CameraSnapshotBroadcast *>(&message))
        return snapshot->senderUserId();
    if (const auto *typing = dynamic_cast<const TypingStateBroadcast *>(&message))
        return typing->senderUserId();
    if (const auto *input = dynamic_cast<const RemoteUserInputEvent *>(&message))
        return input->senderUserId();
    if (const auto *audio = dynamic_cast<const AudioFrameEvent *>(&message))
        return audio->senderUserId();
    return 0;
}

class RelaySenderTest : public testing::TestWithParam<SenderCase>
{
};

TEST_P(RelaySenderTest, SenderIsTheUserTheClientSpeaksFor)
{
    EXPECT_EQ(senderOf(*GetParam().message), GetParam().expectedSender);
    // clone returns a raw pointer that the caller owns, so it goes straight into a unique_ptr.
    const std::unique_ptr<NetworkMessage> forwarded(GetParam().message->clone());
    ASSERT_NE(forwarded, nullptr);
    // This also checks the type of the clone: a copy cut down to the base class would match none
    // of the casts and give 0.
    EXPECT_EQ(senderOf(*forwarded), GetParam().expectedSender);
}

// The expected senders 5, 6, 7 and 8 all differ, and so do the other ids within a row. For remote
// input the items are room 9, master 7 and slave 12, so returning the wrong field gives a number
// that does not match.
INSTANTIATE_TEST_SUITE_P(Messages, RelaySenderTest, testing::Values(
    SenderCase{"CameraSnapshotOfItsUser",
               std::make_shared<CameraSnapshotBroadcast>(
                   CameraSnapshotBroadcast::fromArgs(Items().int64(5).bytes("j"))),
               5},
    SenderCase{"TypingOfItsUser",
               std::make_shared<TypingStateBroadcast>(
                   TypingStateBroadcast::fromArgs(Items().int64(6).int64(9).boolean(true))),
               6},
    SenderCase{"RemoteInputOfTheMasterNotTheSlave",
               std::make_shared<RemoteUserInputEvent>(
                   RemoteUserInputEvent::fromArgs(Items().int64(9).int64(7).int64(12).bytes("k"))),
               7},
    SenderCase{"AudioFrameOfItsSender", std::make_shared<AudioFrameEvent>(8, 1, QByteArray("a")), 8}),
    rowName<SenderCase>);

TEST(MediaRelayMessagesTest, CameraSnapshotSenderIsItsUserId)
{
    const CameraSnapshotBroadcast snapshot = CameraSnapshotBroadcast::fromArgs(Items().int64(5).bytes("j"));
    // Both getters must name the same user, because the id shown as the snapshot's owner is also
    // the one taken as its sender.
    EXPECT_EQ(snapshot.userId(), snapshot.senderUserId());
}

TEST(MediaRelayMessagesTest, ForwardedCopySharesTheBytesOfTheObjectRead)
{
    const QByteArray input(4096, 'i');
    const RemoteUserInputEvent read = RemoteUserInputEvent::fromArgs(Items().int64(9).int64(7).int64(12).bytes(input));
    const std::unique_ptr<NetworkMessage> copy(read.clone());
    const auto *forwarded = dynamic_cast<const RemoteUserInputEvent *>(copy.get());
    ASSERT_NE(forwarded, nullptr);
    // Comparing the addresses shows that the clone shares the 4096 bytes through QByteArray's
    // implicit sharing and does not copy them. constData matters here: a non-const data() call
    // would detach a shared array and give it a buffer of its own.
    EXPECT_EQ(forwarded->eventData().constData(), read.eventData().constData());
    // Sharing covers the payload alone, so the full item lists are compared to make sure that the
    // three ids were copied too.
    EXPECT_EQ(forwarded->toArgs(), read.toArgs());
}

} // namespace
