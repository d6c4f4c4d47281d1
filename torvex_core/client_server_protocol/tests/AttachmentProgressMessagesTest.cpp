/*
 * Checks how the two attachment progress messages are read, written and shown as text. Both share
 * one layout, an int64 attachment id followed by an int64 byte count, so only the message type
 * tells them apart.
 */
#include "messages/attachment_progress/AttachmentChecksumCalculationProgressBroadcast.h"
#include "messages/attachment_progress/AttachmentUploadProgressEvent.h"

#include "MessageReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

const ArgList onlyTheAttachmentId = Items().int64(7);
// The value 100 would fit, but the item type must match too: an int32 is not widened to int64.
const ArgList countAsInt32 = Items().int64(7).int32(100);

// Items beyond the second are ignored, as the extra string shows, while a missing or mistyped
// count gives a null message and the wrongArgs line. A count of zero is valid and does not make
// the message null.
const MessageReadCase attachmentProgressReadCases[] = {
    {"UploadProgressIsRead",
     readAs<AttachmentUploadProgressEvent>(),
     Items().int64(7).int64(1048576).string("extra"),
     false,
     QStringLiteral("AttachmentUploadProgressEvent[m_attachmentId=7, m_numberOfBytesDone=1048576]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"UploadProgressWithOnlyTheIdIsNull",
     readAs<AttachmentUploadProgressEvent>(),
     onlyTheAttachmentId,
     true,
     QStringLiteral("AttachmentUploadProgressEvent[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ChecksumProgressOfZeroBytesIsRead",
     readAs<AttachmentChecksumCalculationProgressBroadcast>(),
     Items().int64(7).int64(0),
     false,
     QStringLiteral("AttachmentChecksumCalculationProgressBroadcast[m_attachmentId=7, m_numberOfBytesDone=0]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ChecksumProgressWithInt32CountIsNull",
     readAs<AttachmentChecksumCalculationProgressBroadcast>(),
     countAsInt32,
     true,
     QStringLiteral("AttachmentChecksumCalculationProgressBroadcast[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
};

INSTANTIATE_TEST_SUITE_P(AttachmentProgress, MessageReadTest, testing::ValuesIn(attachmentProgressReadCases),
                         rowName<MessageReadCase>);

// With no request id in front, the attachment id is the first item written.
TEST(AttachmentProgressMessagesTest, NeitherIsARequestNorAResponseAndBothWriteNoHead)
{
    const AttachmentUploadProgressEvent event(7, 100);
    const AttachmentChecksumCalculationProgressBroadcast broadcast(7, 100);
    EXPECT_FALSE(event.isRequest() || event.isResponse());
    EXPECT_FALSE(broadcast.isRequest() || broadcast.isResponse());
    EXPECT_EQ(event.toArgs(), Items().int64(7).int64(100));
    EXPECT_EQ(broadcast.toArgs(), event.toArgs());
    // Needed because the items are equal: a receiver can only choose the right class by type.
    EXPECT_NE(broadcast.type(), event.type());
}

} // namespace
