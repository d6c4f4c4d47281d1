/*
 * Checks how attachment chunks are appended and read and how thumbnails are stored, fetched and
 * refused. Tables of rows drive the cases that differ only in input and outcome, and single tests
 * cover the rest. Most requests go through a logged-in client and so meet the permission check;
 * runHandler() is used where that check would stop the request or where the client cannot show the
 * bytes. Cases that must leave no trace take a baseline() after their set-up and end with
 * expectUnchanged(), which compares rows, files, engine events and client messages.
 */
#include "AttachmentScenario.h"

#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "LogCapture.h"
#include "ProcessingAnswer.h"
#include "RowName.h"
#include "messages/attachment_chunks/AppendAttachmentChunkRequest.h"
#include "messages/attachment_chunks/AppendAttachmentChunkResponse.h"
#include "messages/attachment_chunks/AttachmentChunkRequest.h"
#include "messages/attachment_chunks/AttachmentChunkResponse.h"
#include "messages/attachment_state/UpdateAttachmentStateRequest.h"
#include "messages/thumbnails/AttachmentThumbnailRequest.h"
#include "messages/thumbnails/AttachmentThumbnailResponse.h"
#include "messages/thumbnails/SetAttachmentThumbnailRequest.h"

#include <QDir>
#include <QFileInfo>

using namespace client_server_protocol;

namespace {

using ChunkError = AppendAttachmentChunkError;

// One append to an upload of 10 bytes of which 4 are in; the state it starts from is set first.
struct AppendRow
{
    const char *name;
    qint64 declaredSize;
    // Set on the engine after the first 4 bytes are in, unless it is kUploading, which the upload
    // already has.
    AttachmentState::Value state;
    qint64 offset;
    int length;
    // Sends the request for id 999, while the file and state checks still look at the real upload.
    bool unknownId;
    ChunkError::Value expected;
    // Size of the upload's file after the request: 4 if nothing was written, 10 if the 6 missing
    // bytes were.
    qint64 expectedFileSize;
    AttachmentState::Value expectedState;
};

constexpr auto kUploading = AttachmentState::UploadFromClientToServerInProgress;
constexpr auto kVerifying = AttachmentState::ChecksumVerificationOnServerSideInProgress;

// With 4 of 10 bytes stored, the next chunk has to start at 4: offset 0 repeats data and 5 leaves
// a gap. From 4, a length of 7 would reach 11 and is too long, 6 reaches exactly 10 and starts the
// verification, and 0 is accepted but leaves the upload in progress.
const AppendRow kAppendRows[] = {
    {"unknownId", 10, kUploading, 4, 2, true, ChunkError::AttachmentNotFoundByAttachmentIdError, 4, kUploading},
    {"stateInitial", 10, AttachmentState::Initial, 4, 2, false, ChunkError::WrongAttachmentStateError, 4,
     AttachmentState::Initial},
    {"stateVerifying", 10, kVerifying, 4, 2, false, ChunkError::WrongAttachmentStateError, 4, kVerifying},
    {"stateReady", 10, AttachmentState::ReadyForDownloadFromServerToClient, 4, 2, false,
     ChunkError::WrongAttachmentStateError, 4, AttachmentState::ReadyForDownloadFromServerToClient},
    {"repeatedOffset", 10, kUploading, 0, 4, false, ChunkError::WrongChunkOffsetError, 4, kUploading},
    {"gap", 10, kUploading, 5, 2, false, ChunkError::WrongChunkOffsetError, 4, kUploading},
    {"oneByteOver", 10, kUploading, 4, 7, false, ChunkError::ChunkDataTooLongError, 4, kUploading},
    // Verified against a checksum of other bytes.
    {"exactEnd", 10, kUploading, 4, 6, false, ChunkError::Ok, 10,
     AttachmentState::ChecksumVerificationOnServerSideMismatch},
    {"emptyChunk", 10, kUploading, 4, 0, false, ChunkError::Ok, 4, kUploading},
};

class AppendChunkTest : public AttachmentScenario, public testing::WithParamInterface<AppendRow>
{
};

TEST_P(AppendChunkTest, AnswersTheOutcomeAndWritesOnlyAnAcceptedChunk)
{
    const AppendRow &row = GetParam();
    ASSERT_TRUE(m_fixture.isValid());
    const Attachment upload = createUpload(row.declaredSize);
    ASSERT_EQ(append(upload.attachmentId(), 0, QByteArray(4, 'a')), ChunkError::Ok);
    // Has to follow the first append, which would be refused in any of the other states used here.
    if (row.state != kUploading)
        engine().attachmentEngine()->setAttachmentState(upload.attachmentId(), AttachmentState(row.state));
    const qint64 attachmentId = row.unknownId ? 999 : upload.attachmentId();
    const Baseline before = baseline();

    // Id 7 is clear of 1 to 3, which createUpload() and append() have used. The 'b' bytes differ
    // from the 'a' bytes already stored.
    const AppendAttachmentChunkRequest request(7, attachmentId, row.offset, QByteArray(row.length, 'b'));
    // The checker refuses an unknown id before any handler; the Web API's path runs the handler alone.
    std::unique_ptr<Response> answered;
    if (row.unknownId) {
        EXPECT_EQ(errorTextOf(kOwner, request),
                  QStringLiteral("Permission denied: Attachment not found by attachmentId=999."));
        answered = runHandler(kOwner, request);
    } else {
        answered = ask<AppendAttachmentChunkResponse>(kOwner, request);
    }
    const auto *const response = dynamic_cast<const AppendAttachmentChunkResponse *>(answered.get());
    ASSERT_TRUE(response) << row.name;
    // A refused chunk is reported through chunkError(); the general error text stays empty even
    // then.
    EXPECT_EQ(response->error().errorText(), QString()) << row.name;
    EXPECT_EQ(response->attachmentId(), attachmentId) << row.name;
    EXPECT_EQ(response->chunkError(), row.expected) << row.name;
    EXPECT_EQ(QFileInfo(filePath(upload.attachmentId())).size(), row.expectedFileSize) << row.name;
    // Verification may finish after the answer has arrived, so the final state is waited for
    // instead of read once.
    EXPECT_TRUE(waitForState(upload.attachmentId(), AttachmentState(row.expectedState))) << row.name;
    // Accepted rows are left out because a stored chunk may change the file, the record and what
    // clients are sent.
    if (row.expected != ChunkError::Ok)
        expectUnchanged(before, row.name);
}

// gtest requires the names made by rowName to be unique within the suite and to hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AppendChunkTest, testing::ValuesIn(kAppendRows), rowName<AppendRow>);

// With a declared size of 0, the empty chunk at offset 0 already reaches the end, unlike the
// emptyChunk row, where 4 of 10 bytes leave the upload open. The upload must have left kUploading
// by the time the append is answered. The verification then ends in a mismatch, as the default
// checksum is not that of empty content.
TEST_F(AttachmentScenario, EmptyChunkCompletesAnEmptyFile)
{
    ASSERT_TRUE(m_fixture.isValid());
    const Attachment upload = createUpload(0);
    EXPECT_EQ(append(upload.attachmentId(), 0, QByteArray()), ChunkError::Ok);
    EXPECT_NE(attachment(upload.attachmentId()).attachmentState(), kUploading);
    EXPECT_TRUE(waitForState(upload.attachmentId(), AttachmentState::ChecksumVerificationOnServerSideMismatch));
    EXPECT_EQ(QFileInfo(filePath(upload.attachmentId())).size(), 0);
}

TEST_F(AttachmentScenario, IdleFileIsReopenedByTheNextChunk)
{
    ASSERT_TRUE(m_fixture.isValid());
    const Attachment upload = createUpload(10);
    LogCapture log;
    ASSERT_EQ(append(upload.attachmentId(), 0, QByteArray(4, 'a')), ChunkError::Ok);
    ServerTestClock &clock = m_fixture.clock();
    // No count is logged at the first tick, 4000 on, so the file is not yet dropped as idle; a
    // further 2000 brings the count to 0. The second append then has to continue at offset 4 in a
    // file that was closed in between.
    clock.tickAt(clock.offset() + 4000);
    EXPECT_FALSE(log.containsSubstring(QtDebugMsg, QStringLiteral("AttachmentFile-s count:")));
    clock.tickAt(clock.offset() + 2000);
    EXPECT_TRUE(log.contains(QtDebugMsg, QStringLiteral("AttachmentFile-s count: 0")));
    EXPECT_EQ(append(upload.attachmentId(), 4, QByteArray(6, 'b')), ChunkError::Ok);
    EXPECT_EQ(QFileInfo(filePath(upload.attachmentId())).size(), 10);
}

struct ReadRow
{
    const char *name;
    qint64 offset;
    qint32 length;
    // An empty text means that the read succeeds, even if it returns no data.
    const char *expectedText;
    qint64 expectedSize;
};

constexpr qint64 kTenMebibytes = 10 * 1024 * 1024;

// The file holds 10485760 bytes. The tail row starts 10 bytes before the end, so it gets 10 of the
// 100 requested. Starting past the end is an empty success, whereas a negative offset or length is
// an error. The longest length is cut to 7549747, which is less than the file holds, so the limit
// there is the response and not the end of the file.
const ReadRow kReadRows[] = {
    {"middle", 1000, 500, "", 500},
    {"tail", kTenMebibytes - 10, 100, "", 10},
    {"pastTheEnd", kTenMebibytes + 1, 100, "", 0},
    {"negativeOffset", -1, 100, "Cannot read attachment chunk", 0},
    {"negativeLength", 0, -1, "Cannot read attachment chunk", 0},
    {"longestLength", 0, 0x7fffffff, "", 7549747},
};

class ReadChunkTest : public AttachmentScenario, public testing::WithParamInterface<ReadRow>
{
};

TEST_P(ReadChunkTest, ReadsWhatTheFileHoldsUpToTheResponseBudget)
{
    const ReadRow &row = GetParam();
    ASSERT_TRUE(m_fixture.isValid());
    m_data.attachment(500, kOwnersMessage);
    QByteArray content(kTenMebibytes, Qt::Uninitialized);
    // The term i * 7 alone repeats every 256 bytes; i / 251 shifts the pattern so that a read from
    // a wrong offset is noticed. Byte 0 is 0, for example, while byte 256 is 1792 + 1, which is 1
    // in its low byte.
    for (qint64 i = 0; i < content.size(); ++i)
        content[i] = char(i * 7 + i / 251);
    ASSERT_TRUE(store().writeFile(500, content));
    const Baseline before = baseline();

    const AttachmentChunkRequest request(7, 500, row.offset, row.length);
    std::unique_ptr<Response> answered;
    // Of the rows above, only longestLength takes this branch.
    if (row.expectedSize > 65536) {
        // The client stand-in reports only the size of a frame this long; the handler itself shows the bytes.
        client(kMember).peer->sendFrame(request.toByteArray(false));
        // Builds the response the server should send, so that the frame's size can be checked even
        // though its bytes cannot.
        const QByteArray expected =
            AttachmentChunkResponse(7, ResponseError(), 500, row.offset, content.mid(row.offset, row.expectedSize))
                .toByteArray(false);
        EXPECT_EQ(client(kMember).peer->nextFrameSize(), expected.size()) << row.name;
        answered = runHandler(kMember, request);
    } else {
        answered = ask<AttachmentChunkResponse>(kMember, request);
    }
    const auto *const response = dynamic_cast<const AttachmentChunkResponse *>(answered.get());
    ASSERT_TRUE(response) << row.name;
    EXPECT_EQ(response->error().errorText(), QString::fromLatin1(row.expectedText)) << row.name;
    EXPECT_EQ(response->offset(), row.offset) << row.name;
    ASSERT_EQ(response->data().size(), row.expectedSize) << row.name;
    // For an empty read the size assertion says everything, so no slice is taken at offsets such
    // as -1.
    if (row.expectedSize > 0) {
        EXPECT_EQ(response->data(), content.mid(row.offset, row.expectedSize)) << row.name;
    }
    expectUnchanged(before, row.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadChunkTest, testing::ValuesIn(kReadRows), rowName<ReadRow>);

// The record exists but no file was written for it. That gives the same error text as a negative
// range, not the empty success of reading past the end.
TEST_F(AttachmentScenario, ReadOfAMissingFileFails)
{
    ASSERT_TRUE(m_fixture.isValid());
    m_data.attachment(500, kOwnersMessage);
    const auto response = ask<AttachmentChunkResponse>(kOwner, AttachmentChunkRequest(7, 500, 0, 10));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->error().errorText(), QStringLiteral("Cannot read attachment chunk"));
    EXPECT_TRUE(response->data().isEmpty());
}

TEST_F(AttachmentScenario, ThumbnailIsStoredAsSentAndMarksTheRecord)
{
    ASSERT_TRUE(m_fixture.isValid());
    m_data.attachment(500, kOwnersMessage);
    // The result is dropped; the call is made to drain the clients and to move the clock on from
    // the set-up before the modification time is compared below.
    baseline();
    const auto none = ask<AttachmentThumbnailResponse>(kMember, AttachmentThumbnailRequest(7, 500));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->error().errorText(), QStringLiteral("Cannot read attachment thumbnail"));

    // The bytes are not an image, so storing them and getting them back unchanged shows that the
    // content is not validated or converted.
    EXPECT_EQ(errorTextOf(kOwner, SetAttachmentThumbnailRequest(8, 500, QByteArrayLiteral("not even a png"))),
              QString());
    EXPECT_TRUE(attachment(500).properties().m_hasThumbnail);
    EXPECT_EQ(attachment(500).lastModifiedUtcMillis(), m_fixture.clock().utcNow());
    const auto stored = ask<AttachmentThumbnailResponse>(kMember, AttachmentThumbnailRequest(9, 500));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->error().errorText(), QString());
    EXPECT_EQ(stored->thumbnailImageData(), QByteArrayLiteral("not even a png"));
    EXPECT_EQ(stored->attachmentId(), 500);
}

// The request is answered without an error although nothing was stored, so the warning and the
// unset m_hasThumbnail are what tell this case from a success.
TEST_F(AttachmentScenario, FailedThumbnailWriteIsOnlyLogged)
{
    ASSERT_TRUE(m_fixture.isValid());
    m_data.attachment(500, kOwnersMessage);
    // A directory where the thumbnail file would go.
    ASSERT_TRUE(QDir().mkpath(filePath(500) + QStringLiteral("_thumb.png")));
    const Baseline before = baseline();
    LogCapture log;
    EXPECT_EQ(errorTextOf(kOwner, SetAttachmentThumbnailRequest(7, 500, QByteArrayLiteral("png"))), QString());
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("Cannot set attachment thumbnail")));
    EXPECT_FALSE(attachment(500).properties().m_hasThumbnail);
    expectUnchanged(before, "failed write");
}

struct ThumbnailRefusalRow
{
    const char *name;
    // Written as numbers in the rows because kMember and kStranger are protected in
    // AttachmentScenario and cannot be named at this scope: 2 is the member, 3 the stranger.
    qint64 userId;
    qint64 attachmentId;
    bool withoutFileRights;
    const char *expectedText;
};

// Attachment 500 belongs to the owner's message and 501 to the member's own. The first row
// therefore fails on missing rights alone and gets the bare text, while the other two fail on
// ownership.
const ThumbnailRefusalRow kThumbnailRefusalRows[] = {
    {"memberWithoutFileRights", 2, 501, true, "Permission denied."},
    {"nonMember", 3, 501, false, "Permission denied: The requester user is not the owner of this attachment."},
    {"notTheOwner", 2, 500, false, "Permission denied: The requester user is not the owner of this attachment."},
};

class SetThumbnailRefusalTest : public AttachmentScenario, public testing::WithParamInterface<ThumbnailRefusalRow>
{
};

TEST_P(SetThumbnailRefusalTest, IsDeniedAndChangesNothing)
{
    const ThumbnailRefusalRow &row = GetParam();
    ASSERT_TRUE(m_fixture.isValid());
    m_data.attachment(500, kOwnersMessage).textMessage(300, kMember, kRoom).attachment(501, 300);
    if (row.withoutFileRights) {
        PermissionFixtureBuilder::MemberOptions member;
        member.personalRoomPermissions.m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread = PermissionState::Denied;
        member.personalRoomPermissions.m_canSendFilesIntoRoomInMainThread = PermissionState::Denied;
        m_data.setMembership(kMember, kRoom, member);
    }
    // Taken after the membership change, so that the change and its announcements are not blamed
    // on the refused request.
    const Baseline before = baseline();
    EXPECT_EQ(errorTextOf(row.userId, SetAttachmentThumbnailRequest(7, row.attachmentId, QByteArrayLiteral("png"))),
              QString::fromLatin1(row.expectedText))
        << row.name;
    expectUnchanged(before, row.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetThumbnailRefusalTest, testing::ValuesIn(kThumbnailRefusalRows),
                         rowName<ThumbnailRefusalRow>);

TEST_F(AttachmentScenario, ThumbnailOfAnUnknownAttachmentIsOnlyLogged)
{
    ASSERT_TRUE(m_fixture.isValid());
    // Only the Web API reaches the handler with an id the checker would refuse.
    const Baseline before = baseline();
    LogCapture log;
    const std::unique_ptr<Response> response = runHandler(kOwner, SetAttachmentThumbnailRequest(8, 999, QByteArrayLiteral("png")));
    ASSERT_TRUE(response);
    // As with a failed write, the response carries no error and the log alone names the unknown
    // id.
    EXPECT_TRUE(response->error().errorText().isEmpty());
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("Attachment not found by attachmentId=999")));
    expectUnchanged(before, "unknown id");
}

} // namespace
