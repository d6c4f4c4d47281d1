#include "core/MessageClassRegistry.h"
#include "messages/attachment_state/AttachmentFileInfoRequest.h"
#include "messages/attachment_state/AttachmentFileInfoResponse.h"
#include "messages/attachment_state/SetAttachmentFileChecksumRequest.h"
#include "messages/attachment_state/SetAttachmentFileChecksumResponse.h"
#include "messages/attachment_state/UpdateAttachmentStateRequest.h"
#include "messages/attachment_state/UpdateAttachmentStateResponse.h"

#include "FamilyReadCase.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

const ArgList fileInfoWithoutId = wireArgs({qint32(1)});
const ArgList fileInfoResponseWithInt8Flag = wireArgs({qint32(1), qint64(77), qint8(1), qint64(10)});
const ArgList stateWithoutState = wireArgs({qint32(2), qint64(77)});
const ArgList checksumWithoutChecksum = wireArgs({qint32(3), qint64(77)});
const ArgList checksumResponseWithInt64Id = wireArgs({qint64(3), QByteArray()});

const FamilyReadCase attachmentStateReadCases[] = {
    {"FileInfoRequestIsRead",
     readOutcome<AttachmentFileInfoRequest>,
     wireArgs({qint32(1), qint64(77)}),
     false,
     QStringLiteral("AttachmentFileInfoRequest[requestId()=1, m_attachmentId=77]"),
     {}},
    {"FileInfoRequestWithoutIdIsWrong",
     readOutcome<AttachmentFileInfoRequest>,
     fileInfoWithoutId,
     true,
     QStringLiteral("AttachmentFileInfoRequest[Null]"),
     {wrongArgsLine(fileInfoWithoutId)}},
    {"FileInfoResponseCarriesNoErrorItem",
     readOutcome<AttachmentFileInfoResponse>,
     wireArgs({qint32(1), qint64(77), true, qint64(1048576)}),
     false,
     QStringLiteral("AttachmentFileInfoResponse[requestId()=1, "
                    "error()=ResponseError[m_errorCode.name()=NoError, m_errorText=], m_attachmentId=77, "
                    "m_isFileExistOnServer=true, m_uploadedPartSize=1048576]"),
     {}},
    {"FileInfoResponseWithInt8FlagIsWrong",
     readOutcome<AttachmentFileInfoResponse>,
     fileInfoResponseWithInt8Flag,
     true,
     QStringLiteral("AttachmentFileInfoResponse[Null]"),
     {wrongArgsLine(fileInfoResponseWithInt8Flag)}},
    {"StateRequestIsRead",
     readOutcome<UpdateAttachmentStateRequest>,
     wireArgs({qint32(2), qint64(77), qint8(15)}),
     false,
     QStringLiteral("UpdateAttachmentStateRequest[requestId()=2, m_attachmentId=77, "
                    "m_attachmentState.name()=ReadyForDownloadFromServerToClient]"),
     {}},
    {"StateOutsideTheEnumerationIsInitial",
     readOutcome<UpdateAttachmentStateRequest>,
     wireArgs({qint32(2), qint64(77), qint8(2)}),
     false,
     QStringLiteral("UpdateAttachmentStateRequest[requestId()=2, m_attachmentId=77, m_attachmentState.name()=Initial]"),
     {QStringLiteral("Unexpected intValue: 2")}},
    {"StateRequestWithoutStateIsWrong",
     readOutcome<UpdateAttachmentStateRequest>,
     stateWithoutState,
     true,
     QStringLiteral("UpdateAttachmentStateRequest[Null]"),
     {wrongArgsLine(stateWithoutState)}},
    {"ChecksumRequestWithEmptyChecksumIsRead",
     readOutcome<SetAttachmentFileChecksumRequest>,
     wireArgs({qint32(3), qint64(77), QByteArray()}),
     false,
     QStringLiteral("SetAttachmentFileChecksumRequest[isNull()=false, requestId()=3, m_attachmentId=77, "
                    "m_attachmentFileChecksum=]"),
     {}},
    {"ChecksumRequestShowsTheChecksumInHex",
     readOutcome<SetAttachmentFileChecksumRequest>,
     wireArgs({qint32(3), qint64(77), QByteArray::fromHex("9f86d081")}),
     false,
     QStringLiteral("SetAttachmentFileChecksumRequest[isNull()=false, requestId()=3, m_attachmentId=77, "
                    "m_attachmentFileChecksum=9f86d081]"),
     {}},
    {"ChecksumRequestWithoutChecksumIsWrong",
     readOutcome<SetAttachmentFileChecksumRequest>,
     checksumWithoutChecksum,
     true,
     QStringLiteral("SetAttachmentFileChecksumRequest[isNull()=true, requestId()=0, m_attachmentId=0, "
                    "m_attachmentFileChecksum=]"),
     {wrongArgsLine(checksumWithoutChecksum)}},
    {"ChecksumResponseWithInt64IdIsWrong",
     readOutcome<SetAttachmentFileChecksumResponse>,
     checksumResponseWithInt64Id,
     true,
     QStringLiteral("SetAttachmentFileChecksumResponse[Null]"),
     {wrongArgsLine(checksumResponseWithInt64Id)}},
};

class AttachmentStateReadTest : public testing::TestWithParam<FamilyReadCase>
{
};

TEST_P(AttachmentStateReadTest, ReadsAsTheTableSays)
{
    expectReadAsTheRowSays(GetParam());
}

INSTANTIATE_TEST_SUITE_P(AttachmentState, AttachmentStateReadTest, testing::ValuesIn(attachmentStateReadCases),
                         [](const testing::TestParamInfo<FamilyReadCase> &info) { return std::string(info.param.name); });

TEST(AttachmentStateMessagesTest, StateResponseMadeForARefusedRequestIsWrittenButNeverRead)
{
    const QSharedPointer<Response> response =
        Response::create(UpdateAttachmentStateRequest(21, 77, AttachmentState::Initial), ResponseError());
    ASSERT_FALSE(response.isNull());
    EXPECT_EQ(response->type(), NetworkMessageType::UpdateAttachmentStateResponse);
    EXPECT_EQ(response->toArgs(), wireArgs({qint32(21), QByteArray()}));
    EXPECT_EQ(MessageClassRegistry::protocol().find(response->type())->read, nullptr);
    LogCapture log;
    EXPECT_EQ(NetworkMessage::createFromByteArray(response->toByteArray(false)), nullptr);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList {R"(Unhandled case: "75")"});
}

TEST(AttachmentStateMessagesTest, ChecksumResponseMadeForARefusedRequestCarriesTheError)
{
    const ResponseError mismatch = ResponseError::commonError(QStringLiteral("Mismatch"));
    const QSharedPointer<Response> response =
        Response::create(SetAttachmentFileChecksumRequest(22, 77, QByteArray("x")), mismatch);
    ASSERT_FALSE(response.isNull());
    EXPECT_EQ(response->type(), NetworkMessageType::SetAttachmentFileChecksumResponse);
    EXPECT_EQ(response->toArgs(), wireArgs({qint32(22), mismatch.toByteArray()}));
    EXPECT_TRUE(Response::create(AttachmentFileInfoRequest(23, 77), mismatch).isNull());
}

TEST(AttachmentStateMessagesTest, TextForms)
{
    EXPECT_EQ(SetAttachmentFileChecksumRequest().toString(),
              QStringLiteral("SetAttachmentFileChecksumRequest[isNull()=true, requestId()=0, m_attachmentId=0, "
                             "m_attachmentFileChecksum=]"));
    EXPECT_EQ(SetAttachmentFileChecksumRequest(3, 77, QByteArray::fromHex("9f86d081")).toString(),
              QStringLiteral("SetAttachmentFileChecksumRequest[isNull()=false, requestId()=3, m_attachmentId=77, "
                             "m_attachmentFileChecksum=9f86d081]"));
    EXPECT_EQ(AttachmentFileInfoResponse().toString(), QStringLiteral("AttachmentFileInfoResponse[Null]"));
    EXPECT_EQ(UpdateAttachmentStateRequest().toString(), QStringLiteral("UpdateAttachmentStateRequest[Null]"));
    EXPECT_EQ(UpdateAttachmentStateResponse(4, ResponseError()).toString(),
              QStringLiteral("UpdateAttachmentStateResponse[requestId()=4, "
                             "error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]]"));
}

} // namespace
