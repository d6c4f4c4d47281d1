/*
 * Pins down the wire layout of the attachment chunk messages in three ways: items read into
 * messages, messages written back to items, and messages shown as text. The parameterised suites
 * feed rows to MessageReadTest and MessageTextTest, while the plain tests compare serialized
 * bytes. The two responses treat the error slot after the request id differently: the append
 * response ignores it and reports an outcome code as its last item, while the chunk response keeps
 * it as a ResponseError.
 */
#include "messages/attachment_chunks/AppendAttachmentChunkError.h"
#include "messages/attachment_chunks/AppendAttachmentChunkRequest.h"
#include "messages/attachment_chunks/AppendAttachmentChunkResponse.h"
#include "messages/attachment_chunks/AttachmentChunkRequest.h"
#include "messages/attachment_chunks/AttachmentChunkResponse.h"

#include "MessageReadCase.h"

using namespace client_server_protocol;

namespace {

// Serves both responses: the chunk response must give it back, while the append response must lose
// it, so one value shows both treatments of the slot.
const ResponseError commonError = ResponseError::commonError(QStringLiteral("x"));

// A row gives the items, the message they should read as and, where the read complains, the log
// lines. An optional last item may be left out but not mistyped: without its fourth item a chunk
// request gets length 1024000, yet an int64 there makes the whole message null. An append outcome
// is an int8: 4 reads as ChunkDataTooLongError, while 9 and -1 are unknown, so they are logged and
// become Ok. Malformed error bytes in a chunk response cost only the error, which falls back to a
// default ResponseError; the data is kept.
INSTANTIATE_TEST_SUITE_P(AttachmentChunk, MessageReadTest, testing::Values(
    readCase("ChunkLengthLeftOutIsTheDefault", Items().int32(2).int64(50).int64(4096),
             AttachmentChunkRequest(2, 50, 4096, 1024000)),
    readCase("ChunkLengthGiven", Items().int32(2).int64(50).int64(4096).int32(77),
             AttachmentChunkRequest(2, 50, 4096, 77)),
    readCase("ChunkLengthOfAnotherType", Items().int32(2).int64(50).int64(4096).int64(77),
             AttachmentChunkRequest(), {wrongArgs}),
    readCase("ChunkOffsetMissing", Items().int32(2).int64(50), AttachmentChunkRequest(), {wrongArgs}),
    readCase("AppendChunk", Items().int32(1).int64(50).int64(0).bytes(QByteArray("abc")),
             AppendAttachmentChunkRequest(1, 50, 0, QByteArray("abc"))),
    readCase("AppendChunkDataMissing", Items().int32(1).int64(50).int64(0),
             AppendAttachmentChunkRequest(), {wrongArgs}),
    readCase("AppendOutcomeLeftOutIsOk", Items().int32(1).bytes(noErrorBytes).int64(50),
             AppendAttachmentChunkResponse(1, 50, AppendAttachmentChunkError::Ok)),
    readCase("AppendOutcome", Items().int32(1).bytes(noErrorBytes).int64(50).int8(4),
             AppendAttachmentChunkResponse(1, 50, AppendAttachmentChunkError::ChunkDataTooLongError)),
    readCase("AppendOutcomeOutsideTheTableIsOk", Items().int32(1).bytes(noErrorBytes).int64(50).int8(9),
             AppendAttachmentChunkResponse(1, 50, AppendAttachmentChunkError::Ok), {"Unexpected value: 9"}),
    readCase("AppendOutcomeNegativeIsOk", Items().int32(1).bytes(noErrorBytes).int64(50).int8(-1),
             AppendAttachmentChunkResponse(1, 50, AppendAttachmentChunkError::Ok), {"Unexpected value: -1"}),
    readCase("AppendErrorSlotIsDropped", Items().int32(1).bytes(commonError.toByteArray()).int64(50).int8(3),
             AppendAttachmentChunkResponse(1, 50, AppendAttachmentChunkError::WrongChunkOffsetError)),
    readCase("AppendOutcomeOfAnotherType", Items().int32(1).bytes(noErrorBytes).int64(50).int16(3),
             AppendAttachmentChunkResponse(), {wrongArgs}),
    readCase("AppendAttachmentIdMissing", Items().int32(1).bytes(noErrorBytes),
             AppendAttachmentChunkResponse(), {wrongArgs}),
    readCase("ChunkKeepsItsError", Items().int32(2).bytes(commonError.toByteArray()).int64(50).int64(8)
        .bytes(QByteArray()),
             AttachmentChunkResponse(2, commonError, 50, 8, QByteArray())),
    readCase("ChunkWithMalformedErrorIsRead",
             Items().int32(2).bytes(QByteArray::fromHex("ff")).int64(50).int64(8).bytes(QByteArray("ab")),
             AttachmentChunkResponse(2, ResponseError(), 50, 8, QByteArray("ab")), {"Invalid serializedResponseError"}),
    readCase("ChunkDataMissing", Items().int32(2).bytes(noErrorBytes).int64(50).int64(8),
             AttachmentChunkResponse(), {wrongArgs})),
    rowName<MessageReadCase>);

// Reading and writing are not symmetric here: three items come in, four go out, because the
// default filled in by the read is written explicitly.
TEST(AttachmentChunkMessageWriteTest, ChunkRequestAlwaysWritesItsLength)
{
    const AttachmentChunkRequest request = AttachmentChunkRequest::fromArgs(Items().int32(2).int64(50).int64(0));
    EXPECT_EQ(request.dataChunkLength(), AttachmentChunkRequest::defaultDataChunkLength);
    EXPECT_EQ(request.toArgs().toByteArray(),
              Items().int32(2).int64(50).int64(0).int32(1024000).args().toByteArray());
    // A null request holds 0, not the default; the default length belongs to reading items without
    // a length.
    EXPECT_EQ(AttachmentChunkRequest().dataChunkLength(), 0);
}

// The slot stays in the layout as a placeholder, so the attachment id remains the third item. The
// failure itself travels only as the int8 outcome, here 5 for FileWriteError, and error() stays at
// its default value.
TEST(AttachmentChunkMessageWriteTest, AppendResponseWritesAnEmptyErrorSlot)
{
    const AppendAttachmentChunkResponse response(1, 50, AppendAttachmentChunkError::FileWriteError);
    EXPECT_EQ(response.error(), ResponseError());
    EXPECT_EQ(response.toArgs().toByteArray(), Items().int32(1).bytes(noErrorBytes).int64(50).int8(5).args().toByteArray());
}

// Counterpart of the append case: here the slot carries the real error, placed between the request
// id and the attachment id.
TEST(AttachmentChunkMessageWriteTest, ChunkResponseWritesItsError)
{
    EXPECT_EQ(AttachmentChunkResponse(2, commonError, 50, 8, QByteArray("ab")).toArgs().toByteArray(),
              Items().int32(2).bytes(commonError.toByteArray()).int64(50).int64(8).bytes("ab").args().toByteArray());
}

// Chunk bytes appear in the text only as their size, so 300 bytes show as 300 and file content
// stays out of it. The append response prints its outcome name and no error() pair, in line with
// the slot it ignores.
INSTANTIATE_TEST_SUITE_P(AttachmentChunk, MessageTextTest, testing::Values(
    MessageTextCase{"AppendChunkAsItsSize",
                    std::make_shared<AppendAttachmentChunkRequest>(1, 50, 8, QByteArray(300, 'a')),
                    "AppendAttachmentChunkRequest[requestId()=1, m_attachmentId=50, m_chunkOffset=8, "
                    "m_chunkData.size()=300]"},
    MessageTextCase{"AppendOutcomeWithoutErrorPair",
                    std::make_shared<AppendAttachmentChunkResponse>(7, 42,
                                                                    AppendAttachmentChunkError::WrongChunkOffsetError),
                    "AppendAttachmentChunkResponse[requestId()=7, m_attachmentId=42, "
                    "m_error.name()=WrongChunkOffsetError]"},
    MessageTextCase{"ChunkRequest", std::make_shared<AttachmentChunkRequest>(2, 50, 8, 1024000),
                    "AttachmentChunkRequest[requestId()=2, m_attachmentId=50, m_dataChunkOffset=8, "
                    "m_dataChunkLength=1024000]"},
    MessageTextCase{"ChunkResponse",
                    std::make_shared<AttachmentChunkResponse>(2, ResponseError(), 50, 8, QByteArray(3, 'a')),
                    "AttachmentChunkResponse[requestId()=2, error()=" + noErrorText +
                        ", m_attachmentId=50, m_offset=8, m_data.size()=3]"},
    MessageTextCase{"NullChunkResponse", std::make_shared<AttachmentChunkResponse>(), "AttachmentChunkResponse[Null]"}),
    rowName<MessageTextCase>);

} // namespace
