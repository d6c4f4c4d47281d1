#include "messages/attachment_progress/AttachmentChecksumCalculationProgressBroadcast.h"
#include "messages/attachment_progress/AttachmentUploadProgressEvent.h"

#include "FamilyReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

const ArgList onlyTheAttachmentId = wireArgs({qint64(7)});
const ArgList countAsInt32 = wireArgs({qint64(7), qint32(100)});

const FamilyReadCase attachmentProgressReadCases[] = {
    {"UploadProgressIsRead",
     readOutcome<AttachmentUploadProgressEvent>,
     wireArgs({qint64(7), qint64(1048576), QStringLiteral("extra")}),
     false,
     QStringLiteral("AttachmentUploadProgressEvent[m_attachmentId=7, m_numberOfBytesDone=1048576]"),
     {}},
    {"UploadProgressWithOnlyTheIdIsNull",
     readOutcome<AttachmentUploadProgressEvent>,
     onlyTheAttachmentId,
     true,
     QStringLiteral("AttachmentUploadProgressEvent[Null]"),
     {wrongArgsLine(onlyTheAttachmentId)}},
    {"ChecksumProgressOfZeroBytesIsRead",
     readOutcome<AttachmentChecksumCalculationProgressBroadcast>,
     wireArgs({qint64(7), qint64(0)}),
     false,
     QStringLiteral("AttachmentChecksumCalculationProgressBroadcast[m_attachmentId=7, m_numberOfBytesDone=0]"),
     {}},
    {"ChecksumProgressWithInt32CountIsNull",
     readOutcome<AttachmentChecksumCalculationProgressBroadcast>,
     countAsInt32,
     true,
     QStringLiteral("AttachmentChecksumCalculationProgressBroadcast[Null]"),
     {wrongArgsLine(countAsInt32)}},
};

class AttachmentProgressReadTest : public testing::TestWithParam<FamilyReadCase>
{
};

TEST_P(AttachmentProgressReadTest, ReadsAsTheTableSays)
{
    expectReadAsTheRowSays(GetParam());
}

INSTANTIATE_TEST_SUITE_P(AttachmentProgress, AttachmentProgressReadTest, testing::ValuesIn(attachmentProgressReadCases),
                         [](const testing::TestParamInfo<FamilyReadCase> &info) { return std::string(info.param.name); });

TEST(AttachmentProgressMessagesTest, NeitherIsARequestNorAResponseAndBothWriteNoHead)
{
    const AttachmentUploadProgressEvent event(7, 100);
    const AttachmentChecksumCalculationProgressBroadcast broadcast(7, 100);
    EXPECT_FALSE(event.isRequest() || event.isResponse());
    EXPECT_FALSE(broadcast.isRequest() || broadcast.isResponse());
    EXPECT_EQ(event.toArgs(), wireArgs({qint64(7), qint64(100)}));
    EXPECT_EQ(broadcast.toArgs(), event.toArgs());
    EXPECT_NE(broadcast.type(), event.type());
}

} // namespace
