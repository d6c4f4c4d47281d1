/*
 * Checks the file info, state and checksum messages of attachments: which items they accept, what
 * they print and which response is made for a refused request. The table drives MessageReadTest
 * through one reader per class, and the plain tests go through Response::create and the class
 * registry. The messages are not uniform, which is what a change here can easily break: the file
 * info response has no error item, the state response can be written but not read, and the
 * checksum request has its own text form when null.
 */
#include "core/MessageClassRegistry.h"
#include "messages/attachment_state/AttachmentFileInfoRequest.h"
#include "messages/attachment_state/AttachmentFileInfoResponse.h"
#include "messages/attachment_state/SetAttachmentFileChecksumRequest.h"
#include "messages/attachment_state/SetAttachmentFileChecksumResponse.h"
#include "messages/attachment_state/UpdateAttachmentStateRequest.h"
#include "messages/attachment_state/UpdateAttachmentStateResponse.h"

#include "MessageReadCase.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

const ArgList fileInfoWithoutId = Items().int32(1);
// An int8 of 1 is not taken as a boolean true, although the other items have the right types.
const ArgList fileInfoResponseWithInt8Flag = Items().int32(1).int64(77).int8(1).int64(10);
const ArgList stateWithoutState = Items().int32(2).int64(77);
const ArgList checksumWithoutChecksum = Items().int32(3).int64(77);
// The request id must be an int32; the same number sent as int64 is refused.
const ArgList checksumResponseWithInt64Id = Items().int64(3).bytes(QByteArray());

// The flag after the items says whether the message read must be null, and the list after the text
// holds the expected log lines. Structural errors, such as a missing or mistyped item, give a null
// message and wrongArgs. An unknown state value is milder: 15 reads as
// ReadyForDownloadFromServerToClient, whereas 2 is no known state, so it is logged and becomes
// Initial while the request stays valid. An empty checksum is also valid, since only the presence
// and type of the item matter.
const MessageReadCase attachmentStateReadCases[] = {
    {"FileInfoRequestIsRead",
     readAs<AttachmentFileInfoRequest>(),
     Items().int32(1).int64(77),
     false,
     QStringLiteral("AttachmentFileInfoRequest[requestId()=1, m_attachmentId=77]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"FileInfoRequestWithoutIdIsWrong",
     readAs<AttachmentFileInfoRequest>(),
     fileInfoWithoutId,
     true,
     QStringLiteral("AttachmentFileInfoRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"FileInfoResponseCarriesNoErrorItem",
     readAs<AttachmentFileInfoResponse>(),
     Items().int32(1).int64(77).boolean(true).int64(1048576),
     false,
     QStringLiteral("AttachmentFileInfoResponse[requestId()=1, "
                    "error()=ResponseError[m_errorCode.name()=NoError, m_errorText=], m_attachmentId=77, "
                    "m_isFileExistOnServer=true, m_uploadedPartSize=1048576]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"FileInfoResponseWithInt8FlagIsWrong",
     readAs<AttachmentFileInfoResponse>(),
     fileInfoResponseWithInt8Flag,
     true,
     QStringLiteral("AttachmentFileInfoResponse[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"StateRequestIsRead",
     readAs<UpdateAttachmentStateRequest>(),
     Items().int32(2).int64(77).int8(15),
     false,
     QStringLiteral("UpdateAttachmentStateRequest[requestId()=2, m_attachmentId=77, "
                    "m_attachmentState.name()=ReadyForDownloadFromServerToClient]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"StateOutsideTheEnumerationIsInitial",
     readAs<UpdateAttachmentStateRequest>(),
     Items().int32(2).int64(77).int8(2),
     false,
     QStringLiteral("UpdateAttachmentStateRequest[requestId()=2, m_attachmentId=77, m_attachmentState.name()=Initial]"),
     {QStringLiteral("Unexpected intValue: 2")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"StateRequestWithoutStateIsWrong",
     readAs<UpdateAttachmentStateRequest>(),
     stateWithoutState,
     true,
     QStringLiteral("UpdateAttachmentStateRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ChecksumRequestWithEmptyChecksumIsRead",
     readAs<SetAttachmentFileChecksumRequest>(),
     Items().int32(3).int64(77).bytes(QByteArray()),
     false,
     QStringLiteral("SetAttachmentFileChecksumRequest[isNull()=false, requestId()=3, m_attachmentId=77, "
                    "m_attachmentFileChecksum=]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ChecksumRequestShowsTheChecksumInHex",
     readAs<SetAttachmentFileChecksumRequest>(),
     Items().int32(3).int64(77).bytes(QByteArray::fromHex("9f86d081")),
     false,
     QStringLiteral("SetAttachmentFileChecksumRequest[isNull()=false, requestId()=3, m_attachmentId=77, "
                    "m_attachmentFileChecksum=9f86d081]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ChecksumRequestWithoutChecksumIsWrong",
     readAs<SetAttachmentFileChecksumRequest>(),
     checksumWithoutChecksum,
     true,
     QStringLiteral("SetAttachmentFileChecksumRequest[isNull()=true, requestId()=0, m_attachmentId=0, "
                    "m_attachmentFileChecksum=]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ChecksumResponseWithInt64IdIsWrong",
     readAs<SetAttachmentFileChecksumResponse>(),
     checksumResponseWithInt64Id,
     true,
     QStringLiteral("SetAttachmentFileChecksumResponse[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
};

INSTANTIATE_TEST_SUITE_P(AttachmentState, MessageReadTest, testing::ValuesIn(attachmentStateReadCases),
                         rowName<MessageReadCase>);

// The state response works in one direction only. Response::create builds it from the request,
// taking over request id 21, and it can be serialized, but decoding the resulting bytes gives no
// message.
TEST(AttachmentStateMessagesTest, StateResponseMadeForARefusedRequestIsWrittenButNeverRead)
{
    const QSharedPointer<Response> response =
        Response::create(UpdateAttachmentStateRequest(21, 77, AttachmentState::Initial), ResponseError());
    // Stops the test here on failure, because the lines below dereference the pointer.
    ASSERT_FALSE(response.isNull());
    EXPECT_EQ(response->type(), NetworkMessageType::UpdateAttachmentStateResponse);
    // A ResponseError without an error is written as an empty byte array, so the slot is still
    // present.
    EXPECT_EQ(response->toArgs(), Items().int32(21).bytes(QByteArray()));
    // The type is registered, but its entry has no read function; adding one would change the
    // outcome of the decode below.
    EXPECT_EQ(MessageClassRegistry::protocol().find(response->type())->read, nullptr);
    // Created just before the decode, so that the captured lines are those of the decode.
    LogCapture log;
    EXPECT_EQ(NetworkMessage::createFromByteArray(response->toByteArray(false)), nullptr);
    // Exactly one critical line is expected, so the unreadable type must be reported once and
    // without further complaints.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList {R"(Unhandled case: "75")"});
}

// The generic factory picks the response class from the request and passes on both its id, 22, and
// the error given. Unlike the state response above, this one is written with a non-empty error
// slot.
TEST(AttachmentStateMessagesTest, ChecksumResponseMadeForARefusedRequestCarriesTheError)
{
    const ResponseError mismatch = ResponseError::commonError(QStringLiteral("Mismatch"));
    const QSharedPointer<Response> response =
        Response::create(SetAttachmentFileChecksumRequest(22, 77, QByteArray("x")), mismatch);
    ASSERT_FALSE(response.isNull());
    EXPECT_EQ(response->type(), NetworkMessageType::SetAttachmentFileChecksumResponse);
    EXPECT_EQ(response->toArgs(), Items().int32(22).bytes(mismatch.toByteArray()));
    // Not every request has a response that can be made from an error: for a file info request the
    // factory returns a null pointer, so callers must check the result.
    EXPECT_TRUE(Response::create(AttachmentFileInfoRequest(23, 77), mismatch).isNull());
}

// Null messages print in two styles. The checksum request prints isNull() and its default fields,
// id 0 and an empty checksum, while the file info response and the state request shorten to
// [Null]. The checksum itself is shown in hex, so four bytes become eight characters.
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
    // Without an error the text still contains the error() part, with the name NoError and an
    // empty error text.
    EXPECT_EQ(UpdateAttachmentStateResponse(4, ResponseError()).toString(),
              QStringLiteral("UpdateAttachmentStateResponse[requestId()=4, "
                             "error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]]"));
}

} // namespace
