#include "messages/attachment_chunks/AppendAttachmentChunkError.h"
#include "messages/attachment_chunks/AppendAttachmentChunkRequest.h"
#include "messages/attachment_chunks/AppendAttachmentChunkResponse.h"
#include "messages/attachment_chunks/AttachmentChunkRequest.h"
#include "messages/attachment_chunks/AttachmentChunkResponse.h"

#include "MessageCaseTables.h"

using namespace client_server_protocol;

namespace {

const QByteArray noError;
const ResponseError commonError = ResponseError::commonError(QStringLiteral("x"));
const QString noErrorText = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");

class AttachmentChunkMessageReadTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(AttachmentChunkMessageReadTest, GivesTheFieldsOrTheNullMessage)
{
    expectReadCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Lists, AttachmentChunkMessageReadTest, testing::Values(
    readCase("ChunkLengthLeftOutIsTheDefault", ArgListOf(qint32(2), qint64(50), qint64(4096)),
             AttachmentChunkRequest(2, 50, 4096, 1024000)),
    readCase("ChunkLengthGiven", ArgListOf(qint32(2), qint64(50), qint64(4096), qint32(77)),
             AttachmentChunkRequest(2, 50, 4096, 77)),
    wrongCase<AttachmentChunkRequest>("ChunkLengthOfAnotherType",
                                      ArgListOf(qint32(2), qint64(50), qint64(4096), qint64(77))),
    wrongCase<AttachmentChunkRequest>("ChunkOffsetMissing", ArgListOf(qint32(2), qint64(50))),
    readCase("AppendChunk", ArgListOf(qint32(1), qint64(50), qint64(0), QByteArray("abc")),
             AppendAttachmentChunkRequest(1, 50, 0, QByteArray("abc"))),
    wrongCase<AppendAttachmentChunkRequest>("AppendChunkDataMissing", ArgListOf(qint32(1), qint64(50), qint64(0))),
    readCase("AppendOutcomeLeftOutIsOk", ArgListOf(qint32(1), noError, qint64(50)),
             AppendAttachmentChunkResponse(1, 50, AppendAttachmentChunkError::Ok)),
    readCase("AppendOutcome", ArgListOf(qint32(1), noError, qint64(50), qint8(4)),
             AppendAttachmentChunkResponse(1, 50, AppendAttachmentChunkError::ChunkDataTooLongError)),
    readCase("AppendOutcomeOutsideTheTableIsOk", ArgListOf(qint32(1), noError, qint64(50), qint8(9)),
             AppendAttachmentChunkResponse(1, 50, AppendAttachmentChunkError::Ok), {"Unexpected value: 9"}),
    readCase("AppendOutcomeNegativeIsOk", ArgListOf(qint32(1), noError, qint64(50), qint8(-1)),
             AppendAttachmentChunkResponse(1, 50, AppendAttachmentChunkError::Ok), {"Unexpected value: -1"}),
    readCase("AppendErrorSlotIsDropped", ArgListOf(qint32(1), commonError.toByteArray(), qint64(50), qint8(3)),
             AppendAttachmentChunkResponse(1, 50, AppendAttachmentChunkError::WrongChunkOffsetError)),
    wrongCase<AppendAttachmentChunkResponse>("AppendOutcomeOfAnotherType",
                                             ArgListOf(qint32(1), noError, qint64(50), qint16(3))),
    wrongCase<AppendAttachmentChunkResponse>("AppendAttachmentIdMissing", ArgListOf(qint32(1), noError)),
    readCase("ChunkKeepsItsError", ArgListOf(qint32(2), commonError.toByteArray(), qint64(50), qint64(8), QByteArray()),
             AttachmentChunkResponse(2, commonError, 50, 8, QByteArray())),
    readCase("ChunkWithMalformedErrorIsRead",
             ArgListOf(qint32(2), QByteArray::fromHex("ff"), qint64(50), qint64(8), QByteArray("ab")),
             AttachmentChunkResponse(2, ResponseError(), 50, 8, QByteArray("ab")), {"Invalid serializedResponseError"}),
    wrongCase<AttachmentChunkResponse>("ChunkDataMissing", ArgListOf(qint32(2), noError, qint64(50), qint64(8)))),
    caseName<ReadCase>);

TEST(AttachmentChunkMessageWriteTest, ChunkRequestAlwaysWritesItsLength)
{
    const AttachmentChunkRequest request = AttachmentChunkRequest::fromArgs(ArgListOf(qint32(2), qint64(50), qint64(0)));
    EXPECT_EQ(request.dataChunkLength(), AttachmentChunkRequest::defaultDataChunkLength);
    EXPECT_EQ(request.toArgs().toByteArray(),
              ArgListOf(qint32(2), qint64(50), qint64(0), qint32(1024000)).toByteArray());
    EXPECT_EQ(AttachmentChunkRequest().dataChunkLength(), 0);
}

TEST(AttachmentChunkMessageWriteTest, AppendResponseWritesAnEmptyErrorSlot)
{
    const AppendAttachmentChunkResponse response(1, 50, AppendAttachmentChunkError::FileWriteError);
    EXPECT_EQ(response.error(), ResponseError());
    EXPECT_EQ(response.toArgs().toByteArray(), ArgListOf(qint32(1), noError, qint64(50), qint8(5)).toByteArray());
}

TEST(AttachmentChunkMessageWriteTest, ChunkResponseWritesItsError)
{
    EXPECT_EQ(AttachmentChunkResponse(2, commonError, 50, 8, QByteArray("ab")).toArgs().toByteArray(),
              ArgListOf(qint32(2), commonError.toByteArray(), qint64(50), qint64(8), QByteArray("ab")).toByteArray());
}

TEST(AppendAttachmentChunkErrorTest, NamesEveryValue)
{
    const QStringList names{"Ok", "AttachmentNotFoundByAttachmentIdError", "WrongAttachmentStateError",
                            "WrongChunkOffsetError", "ChunkDataTooLongError", "FileWriteError", "UnknownError"};
    LogCapture log;
    for (int number = 0; number < names.size(); ++number) {
        const AppendAttachmentChunkError error = AppendAttachmentChunkError::fromInt(number);
        EXPECT_EQ(error.value(), number);
        EXPECT_EQ(error.name(), names[number]);
    }
    EXPECT_EQ(log.count(), 0);
}

TEST(AppendAttachmentChunkErrorTest, NumbersOutsideTheTable)
{
    LogCapture log;
    EXPECT_EQ(AppendAttachmentChunkError::fromInt(-1), AppendAttachmentChunkError::Ok);
    EXPECT_EQ(AppendAttachmentChunkError::fromInt(7), AppendAttachmentChunkError::Ok);
    EXPECT_EQ(AppendAttachmentChunkError(qint8(42)).name(), "42");
    EXPECT_EQ(log.texts(QtCriticalMsg),
              (QStringList{"Unexpected value: -1", "Unexpected value: 7", "Unexpected m_value: 42"}));
}

class AttachmentChunkMessageTextTest : public testing::TestWithParam<TextFormCase>
{
};

TEST_P(AttachmentChunkMessageTextTest, PrintsTheNamedFields)
{
    EXPECT_EQ(GetParam().message->toString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Messages, AttachmentChunkMessageTextTest, testing::Values(
    TextFormCase{"AppendChunkAsItsSize", std::make_shared<AppendAttachmentChunkRequest>(1, 50, 8, QByteArray(300, 'a')),
                 "AppendAttachmentChunkRequest[requestId()=1, m_attachmentId=50, m_chunkOffset=8, m_chunkData.size()=300]"},
    TextFormCase{"AppendOutcomeWithoutErrorPair",
                 std::make_shared<AppendAttachmentChunkResponse>(7, 42, AppendAttachmentChunkError::WrongChunkOffsetError),
                 "AppendAttachmentChunkResponse[requestId()=7, m_attachmentId=42, m_error.name()=WrongChunkOffsetError]"},
    TextFormCase{"ChunkRequest", std::make_shared<AttachmentChunkRequest>(2, 50, 8, 1024000),
                 "AttachmentChunkRequest[requestId()=2, m_attachmentId=50, m_dataChunkOffset=8, m_dataChunkLength=1024000]"},
    TextFormCase{"ChunkResponse", std::make_shared<AttachmentChunkResponse>(2, ResponseError(), 50, 8, QByteArray(3, 'a')),
                 "AttachmentChunkResponse[requestId()=2, error()=" + noErrorText +
                     ", m_attachmentId=50, m_offset=8, m_data.size()=3]"},
    TextFormCase{"NullChunkResponse", std::make_shared<AttachmentChunkResponse>(), "AttachmentChunkResponse[Null]"}),
    caseName<TextFormCase>);

} // namespace
