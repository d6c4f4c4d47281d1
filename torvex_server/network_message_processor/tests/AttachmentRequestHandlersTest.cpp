/*
 * Sends attachment requests and checks both the answer and what the engine holds afterwards.
 * Single tests follow an upload to its verified file, record changes, synchronisation queries and
 * a request before login. Two tables drive the rest: one lists refusals, which must leave the
 * baseline taken just before the request unchanged, the other all cases of deleting an attachment
 * whose message may have to go with it. Tests add their rows through m_data before the request
 * that needs them, and times can be compared exactly because the server runs on the test clock.
 */
#include "AttachmentScenario.h"
#include "WaitUntil.h"

#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "LogCapture.h"
#include "ProcessingAnswer.h"
#include "RowName.h"
#include "TextMessageEngine.h"
#include "events/AttachmentUpdatedEngineEvent.h"
#include "messages/attachment_chunks/AttachmentChunkRequest.h"
#include "messages/attachment_chunks/AttachmentChunkResponse.h"
#include "messages/attachment_state/AttachmentFileInfoRequest.h"
#include "messages/attachment_state/AttachmentFileInfoResponse.h"
#include "messages/attachment_state/SetAttachmentFileChecksumRequest.h"
#include "messages/attachment_state/UpdateAttachmentStateRequest.h"
#include "messages/attachment_state/UpdateAttachmentStateResponse.h"
#include "messages/listings/AttachmentIdToLastModifiedResponse.h"
#include "messages/listings/AttachmentPagesResponse.h"
#include "messages/listings/AttachmentSummaryChecksumsResponse.h"
#include "messages/listings/AttachmentsResponse.h"
#include "messages/sync/AttachmentIdToLastModifiedRequest.h"
#include "messages/sync/AttachmentPagesRequest.h"
#include "messages/sync/AttachmentSummaryChecksumsRequest.h"
#include "messages/sync/AttachmentsRequest.h"
#include "messages/text_messages/CreateAttachmentRequest.h"
#include "messages/text_messages/CreateAttachmentResponse.h"
#include "messages/text_messages/DeleteAttachmentRequest.h"
#include "messages/text_messages/MoveAttachmentToAnotherTextMessageRequest.h"
#include "messages/text_messages/RenameAttachmentRequest.h"
#include "text_messages/TextMessage.h"

#include <QFileInfo>

using namespace client_server_protocol;

namespace {

using Error = AppendAttachmentChunkError;

class AttachmentRequestsTest : public AttachmentScenario
{
};

TEST_F(AttachmentRequestsTest, UploadVerifiesTheFileAndDeletingTheRecordDeletesIt)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QByteArray content = QByteArrayLiteral("0123456789");
    const Attachment created = createUpload(10, pythonSha1(content));
    ASSERT_FALSE(created.isNull());
    EXPECT_EQ(created.attachmentState(), AttachmentState::UploadFromClientToServerInProgress);
    // Connected after the creation, so the list holds only later changes. Comparing the whole list
    // below checks the order of the states and also that the three chunks caused no further
    // updates.
    QList<int> states;
    QObject::connect(&engine(), &Engine::engineEvent, [&states](const EngineEvent &event) {
        if (const auto *const updated = dynamic_cast<const AttachmentUpdatedEngineEvent *>(&event))
            states.append(updated->attachment().attachmentState().value());
    });

    // The ten bytes go up as 4, 4 and 2 at offsets 0, 4 and 8; each offset is the size stored so
    // far.
    EXPECT_EQ(append(created.attachmentId(), 0, content.left(4)), Error::Ok);
    // Read between two chunks: the bytes flushed so far, and the append after it still writes.
    const auto read = ask<AttachmentChunkResponse>(kOwner, AttachmentChunkRequest(50, created.attachmentId(), 0, 100));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->data(), content.left(4));
    EXPECT_EQ(read->offset(), 0);
    // Asked by the other member, not the uploader: progress can be read within the room, and a
    // partly uploaded file already counts as existing, with 4 bytes.
    const auto info = ask<AttachmentFileInfoResponse>(kMember, AttachmentFileInfoRequest(51, created.attachmentId()));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isFileExistOnServer());
    EXPECT_EQ(info->uploadedPartSize(), 4);
    EXPECT_EQ(append(created.attachmentId(), 4, content.mid(4, 4)), Error::Ok);
    EXPECT_EQ(append(created.attachmentId(), 8, content.mid(8)), Error::Ok);
    // The last chunk's answer does not wait for the checksum to be verified, so the final state
    // has to be awaited.
    ASSERT_TRUE(waitForState(created.attachmentId(), AttachmentState::ReadyForDownloadFromServerToClient));
    EXPECT_EQ(states, (QList<int>{AttachmentState::ChecksumVerificationOnServerSideInProgress,
                                  AttachmentState::ReadyForDownloadFromServerToClient}));
    EXPECT_TRUE(QFileInfo(filePath(created.attachmentId())).isFile());

    EXPECT_EQ(errorTextOf(kOwner, DeleteAttachmentRequest(52, created.attachmentId())), QString());
    EXPECT_TRUE(attachment(created.attachmentId()).isNull());
    // The record is gone once the request is answered, but the file may take longer to disappear,
    // so its removal is polled for.
    EXPECT_TRUE(waitUntil([&] { return !QFileInfo::exists(filePath(created.attachmentId())); }, 20000));
}

TEST_F(AttachmentRequestsTest, WrongChecksumEndsInMismatch)
{
    ASSERT_TRUE(m_fixture.isValid());
    // "other text" is ten bytes long as well, so the size fits and only the checksum can cause the
    // mismatch.
    const Attachment created = createUpload(10, pythonSha1(QByteArrayLiteral("other text")));
    ASSERT_EQ(append(created.attachmentId(), 0, QByteArrayLiteral("0123456789")), Error::Ok);
    EXPECT_TRUE(waitForState(created.attachmentId(), AttachmentState::ChecksumVerificationOnServerSideMismatch));
}

TEST_F(AttachmentRequestsTest, CreationMarksTheMessageEditedAndTakesTheSendersLastMessageForMinusOne)
{
    ASSERT_TRUE(m_fixture.isValid());
    // The owner's reply under its own message, then a later top-level message of the member.
    PermissionFixtureBuilder::TextMessageOptions reply;
    reply.parentTextMessageId = kOwnersMessage;
    reply.createdUtcMillis = 2000;
    m_data.textMessage(101, kOwner, kRoom, reply);
    PermissionFixtureBuilder::TextMessageOptions later;
    later.createdUtcMillis = 3000;
    m_data.textMessage(102, kMember, kRoom, later);
    baseline();

    // The -1 asks for the sender's last message. Message 102 is newer but belongs to the member,
    // so the owner's reply 101 is expected, which shows that replies count as well as top-level
    // messages.
    const auto created = ask<CreateAttachmentResponse>(
        kOwner, CreateAttachmentRequest(5, kRoom, -1, QStringLiteral("notes.txt"), 12));
    ASSERT_TRUE(created);
    const Attachment &record = created->attachment();
    ASSERT_FALSE(record.isNull());
    EXPECT_EQ(record.textMessageId(), 101);
    EXPECT_EQ(record.roomId(), kRoom);
    EXPECT_EQ(record.attachmentState(), AttachmentState::Initial);
    EXPECT_EQ(record.fileName(), QStringLiteral("notes.txt"));
    EXPECT_EQ(attachment(record.attachmentId()), record);
    const TextMessage edited = engine().textMessageEngine()->findTextMessageByTextMessageId(101);
    // Adding a file counts as an edit of its message, and the owner's own read time moves along
    // with it.
    EXPECT_EQ(edited.lastModifiedUtcMillis(), m_fixture.clock().utcNow());
    EXPECT_EQ(edited.properties().m_textMessageReadTimestamps.value(kOwner), m_fixture.clock().utcNow());
}

// Ready attachments made by the set-up below: one on the owner's message, one on the stranger's.
constexpr qint64 kOwnersFile = 500;
constexpr qint64 kStrangersFile = 600;
// An id that no set-up here gives to a message or an attachment, so it serves as the unknown one
// for both.
constexpr qint64 kUnknown = 999;

// One request that must be refused, its sender and the expected answer. The request is kept as a
// function that makes it, because GoogleTest copies its parameters and a unique_ptr cannot be
// copied.
struct RefusalRow
{
    const char *name;
    qint64 userId;
    std::unique_ptr<Request> (*request)();
    ProcessingAnswer expected;
};

// Makes a request whose fields after the id are compile-time constants, so that a row can name it
// directly, as in make<DeleteAttachmentRequest, kUnknown>. Strings and lists cannot be template
// arguments, which is why requests that carry them have functions of their own below.
template<class RequestClass, auto... fields>
std::unique_ptr<Request> make()
{
    // All the table's requests use id 7, and the responses expected in the rows repeat it.
    return std::make_unique<RequestClass>(7, fields...);
}

std::unique_ptr<Request> createNegativeSize()
{
    return std::make_unique<CreateAttachmentRequest>(7, 10, 100, QStringLiteral("a"), -1);
}
// Message 200 lies in room 20, to which user 1 has no relation, so the refusal names the room and
// not the message.
std::unique_ptr<Request> createOnForeignMessage()
{
    return std::make_unique<CreateAttachmentRequest>(7, 20, 200, QStringLiteral("a"), 1);
}
std::unique_ptr<Request> createOnUnknownMessage()
{
    return std::make_unique<CreateAttachmentRequest>(7, 10, kUnknown, QStringLiteral("a"), 1);
}
// The row sends this as user 3, who has no message in the room. The -1 then resolves to nothing,
// and the error text names -1 itself.
std::unique_ptr<Request> createOnLastMessageOfSomeoneWhoNeverWrote()
{
    return std::make_unique<CreateAttachmentRequest>(7, 10, -1, QStringLiteral("a"), 1);
}
// Only an empty name is refused; RecordChangesAreStoredWithTheCurrentTime shows that a single
// space is accepted.
std::unique_ptr<Request> renameEmpty()
{
    return std::make_unique<RenameAttachmentRequest>(7, kOwnersFile, QString());
}
std::unique_ptr<Request> renameUnknown()
{
    return std::make_unique<RenameAttachmentRequest>(7, kUnknown, QStringLiteral("b"));
}
std::unique_ptr<Request> renameForeign()
{
    return std::make_unique<RenameAttachmentRequest>(7, kStrangersFile, QStringLiteral("b"));
}
// Asks for the very state the attachment already has: the final state refuses every update, even
// one that would change nothing.
std::unique_ptr<Request> finalStateAgain()
{
    return std::make_unique<UpdateAttachmentStateRequest>(
        7, kOwnersFile, AttachmentState(AttachmentState::ReadyForDownloadFromServerToClient));
}
std::unique_ptr<Request> stateOfUnknown()
{
    return std::make_unique<UpdateAttachmentStateRequest>(7, kUnknown, AttachmentState(AttachmentState::Initial));
}
// Twenty bytes is the length of a SHA-1 digest, so the value is well formed and the refusal comes
// from the checksum already present.
std::unique_ptr<Request> checksumAgain()
{
    return std::make_unique<SetAttachmentFileChecksumRequest>(7, kOwnersFile, QByteArray(20, 'x'));
}
// The range starts above its end. This is no error to the server: it answers with an empty map and
// repeats the range.
std::unique_ptr<Request> reversedRange()
{
    return std::make_unique<AttachmentIdToLastModifiedRequest>(7, 10, EntityIdRange(900, 100));
}
std::unique_ptr<Request> foreignRange()
{
    return std::make_unique<AttachmentIdToLastModifiedRequest>(7, 20, EntityIdRange(1, 1000));
}
std::unique_ptr<Request> foreignPages()
{
    return std::make_unique<AttachmentPagesRequest>(7, 20, 10);
}
// One record the user may read and one he may not: the whole request is refused, with no partial
// list.
std::unique_ptr<Request> foreignRecords()
{
    return std::make_unique<AttachmentsRequest>(7, QList<qint64>{kOwnersFile, kStrangersFile});
}
// The file is the requester's own; it is the target message in the foreign room that forbids the
// move. The expected text is the bare denial, without a reason.
std::unique_ptr<Request> moveIntoForeignMessage()
{
    return std::make_unique<MoveAttachmentToAnotherTextMessageRequest>(7, kOwnersFile, 200);
}

// These texts must stay above kRefusalRows: objects of one file are initialised in the order of
// their definition, and the table copies them during its own initialisation.
const QString kNotTheOwner = QStringLiteral("The requester user is not the owner of this attachment.");
const QString kNotRelatedToTheForeignRoom = QStringLiteral("UserToRoomRelation not found by userId=1 and roomId=20.");

// For responses that have room for an error: the denial comes back in the request's own response
// type, with its id.
ProcessingAnswer denial(int type, const QString &reason)
{
    return {type, QStringLiteral("Permission denied: ") + reason, 7};
}

// For responses that cannot carry an error. The event does not answer a particular request, so the
// request id is left at its default.
ProcessingAnswer deniedByEvent(const QString &reason)
{
    return {NetworkMessageType::ServerErrorEvent, QStringLiteral("Permission denied: ") + reason};
}

// A refusal takes one of three forms: the request's response with an error text, a server error
// event, or a response with an empty text. The last says nothing about a failure by itself, so the
// test also checks that its content is empty.
const RefusalRow kRefusalRows[] = {
    {"createWithNegativeSize", 1, &createNegativeSize, {NetworkMessageType::CreateAttachmentResponse, "", 7}},
    // A response without an error item: the checker's denial comes as an error event.
    {"createOnForeignMessage", 1, &createOnForeignMessage, deniedByEvent(kNotRelatedToTheForeignRoom)},
    {"createOnUnknownMessage", 1, &createOnUnknownMessage, deniedByEvent(textMessageNotFoundErrorText(kUnknown))},
    {"createOnLastMessageOfSomeoneWhoNeverWrote", 3, &createOnLastMessageOfSomeoneWhoNeverWrote,
     deniedByEvent(textMessageNotFoundErrorText(-1))},
    {"renameToEmpty", 1, &renameEmpty,
     {NetworkMessageType::RenameAttachmentResponse, "Attachment filename cannot be empty", 7}},
    {"renameUnknown", 1, &renameUnknown,
     denial(NetworkMessageType::RenameAttachmentResponse, attachmentNotFoundErrorText(kUnknown))},
    {"renameForeign", 1, &renameForeign, denial(NetworkMessageType::RenameAttachmentResponse, kNotTheOwner)},
    {"deleteUnknown", 1, &make<DeleteAttachmentRequest, kUnknown>,
     denial(NetworkMessageType::DeleteAttachmentResponse, attachmentNotFoundErrorText(kUnknown))},
    {"deleteForeign", 1, &make<DeleteAttachmentRequest, kStrangersFile>,
     denial(NetworkMessageType::DeleteAttachmentResponse, kNotTheOwner)},
    // Clients never read this response: its bytes are compared.
    {"finalStateAgain", 1, &finalStateAgain,
     {NetworkMessageType::UpdateAttachmentStateResponse, "AttachmentState is in it's final state.", 7}},
    {"stateOfUnknown", 1, &stateOfUnknown,
     denial(NetworkMessageType::UpdateAttachmentStateResponse, attachmentNotFoundErrorText(kUnknown))},
    {"checksumAgain", 1, &checksumAgain,
     {NetworkMessageType::SetAttachmentFileChecksumResponse, "Attachment already has checksum", 7}},
    {"fileInfoOfUnknown", 1, &make<AttachmentFileInfoRequest, kUnknown>,
     {NetworkMessageType::AttachmentFileInfoResponse, "", 7}},
    {"fileInfoInForeignRoom", 1, &make<AttachmentFileInfoRequest, kStrangersFile>,
     {NetworkMessageType::AttachmentFileInfoResponse, "", 7}},
    {"reversedRange", 1, &reversedRange, {NetworkMessageType::AttachmentIdToLastModifiedResponse, "", 7}},
    {"rangeOfForeignRoom", 1, &foreignRange, deniedByEvent(kNotRelatedToTheForeignRoom)},
    {"pagesOfForeignRoom", 1, &foreignPages, deniedByEvent(kNotRelatedToTheForeignRoom)},
    {"recordsOfForeignRoom", 1, &foreignRecords, deniedByEvent(kNotRelatedToTheForeignRoom)},
    {"moveIntoForeignMessage", 1, &moveIntoForeignMessage,
     {NetworkMessageType::ServerErrorEvent, "Permission denied."}},
};

class AttachmentRefusalTest : public AttachmentScenario, public testing::WithParamInterface<RefusalRow>
{
};

// The set-up is the same for each row, so a row differs only in sender, request and expected
// answer.
TEST_P(AttachmentRefusalTest, AnswersAndChangesNothing)
{
    const RefusalRow &row = GetParam();
    ASSERT_TRUE(m_fixture.isValid());
    m_data.attachment(kOwnersFile, kOwnersMessage).attachment(kStrangersFile, kStrangersMessage);
    ASSERT_TRUE(store().writeFile(kOwnersFile, QByteArrayLiteral("x")));
    // Taken after the records and the file are in place, so the comparison at the end sees only
    // what the request changed.
    const Baseline before = baseline();
    const std::unique_ptr<Request> request = row.request();

    const std::unique_ptr<NetworkMessage> message = answer(row.userId, *request);
    // This response cannot be parsed back into a message, so the raw bytes kept in
    // m_unreadableAnswer are compared with those of a response built here from the row's text.
    if (row.expected.type == NetworkMessageType::UpdateAttachmentStateResponse) {
        EXPECT_EQ(m_unreadableAnswer, UpdateAttachmentStateResponse(7, ResponseError::commonError(row.expected.text))
                                          .toByteArray(false))
            << row.name;
    } else {
        EXPECT_EQ(ProcessingAnswer::of(message), row.expected) << row.name;
    }
    // The casts choose the extra checks by the answer that really came; for another type, or no
    // message at all, they give null and the check is skipped.
    if (const auto *const created = dynamic_cast<const CreateAttachmentResponse *>(message.get())) {
        EXPECT_TRUE(created->attachment().isNull()) << row.name;
    }
    // An unknown attachment and one in a foreign room get the same answer, no file and size 0, so
    // the requester cannot tell the two apart.
    if (const auto *const info = dynamic_cast<const AttachmentFileInfoResponse *>(message.get())) {
        EXPECT_EQ(std::pair(info->isFileExistOnServer(), info->uploadedPartSize()), std::pair(false, qint64(0)))
            << row.name;
    }
    if (const auto *const map = dynamic_cast<const AttachmentIdToLastModifiedResponse *>(message.get())) {
        EXPECT_TRUE(map->attachmentIdToLastModifiedMap().isEmpty()) << row.name;
        // Of the rows only reversedRange is answered with this type; the range must come back as
        // it was sent, not swapped into order.
        EXPECT_EQ(map->requestedAttachmentIdRange(), EntityIdRange(900, 100)) << row.name;
    }
    expectUnchanged(before, row.name);
}

// Row names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AttachmentRefusalTest, testing::ValuesIn(kRefusalRows), rowName<RefusalRow>);

// Deleting one attachment of the member's message 300: the message goes only when it has no text, no file is
// left and the member may delete it; otherwise it stays, marked as edited.
struct DeletionRow
{
    const char *name;
    bool hasText;
    // Adds attachment 502 to the message beside the deleted 501.
    bool keepsAnotherFile;
    bool mayDeleteMessage;
    bool expectMessageDeleted;
};

// All eight combinations of the three flags. Only the first expects the message to go: no text, no
// other file and the permission to delete.
const DeletionRow kDeletionRows[] = {
    {"emptyLastMayDelete", false, false, true, true},    {"emptyLastMayNotDelete", false, false, false, false},
    {"emptyOneLeftMayDelete", false, true, true, false}, {"emptyOneLeftMayNotDelete", false, true, false, false},
    {"textLastMayDelete", true, false, true, false},     {"textLastMayNotDelete", true, false, false, false},
    {"textOneLeftMayDelete", true, true, true, false},   {"textOneLeftMayNotDelete", true, true, false, false},
};

class AttachmentDeletionTest : public AttachmentScenario, public testing::WithParamInterface<DeletionRow>
{
};

TEST_P(AttachmentDeletionTest, DeletesTheMessageOnlyWhenNothingIsLeftAndItMayGo)
{
    const DeletionRow &row = GetParam();
    ASSERT_TRUE(m_fixture.isValid());
    PermissionFixtureBuilder::TextMessageOptions options;
    options.text = row.hasText ? QStringLiteral("text") : QString();
    m_data.textMessage(300, kMember, kRoom, options).attachment(501, 300);
    if (row.keepsAnotherFile)
        m_data.attachment(502, 300);
    // The denial is a personal permission of the member in this room and concerns messages in the
    // main thread, where message 300 stands because it has no parent.
    if (!row.mayDeleteMessage) {
        PermissionFixtureBuilder::MemberOptions member;
        member.personalRoomPermissions.m_canEditOrDeleteOwnTextMessagesInMainThread = PermissionState::Denied;
        m_data.setMembership(kMember, kRoom, member);
    }
    baseline();
    // Must exist before the request is handled, or warnings logged by the handler would be missed.
    LogCapture log;

    // The checker lets nobody delete a file who may not delete its message; the Web API's path runs the
    // handler alone, and the handler's own question decides.
    const DeleteAttachmentRequest request(7, 501);
    const QString errorText = row.mayDeleteMessage ? errorTextOf(kMember, request)
                                                   : runHandler(kMember, request)->error().errorText();
    EXPECT_EQ(errorText, QString()) << row.name;
    EXPECT_TRUE(attachment(501).isNull()) << row.name;
    // Attachment 502 is missing only in the rows that never made it, so deleting 501 must not take
    // its neighbour along.
    EXPECT_EQ(attachment(502).isNull(), !row.keepsAnotherFile) << row.name;
    const TextMessage message = engine().textMessageEngine()->findTextMessageByTextMessageId(300);
    EXPECT_EQ(message.isNull(), row.expectMessageDeleted) << row.name;
    if (!message.isNull()) {
        // A message that stays counts as edited at the moment its file was removed.
        EXPECT_EQ(message.lastModifiedUtcMillis(), m_fixture.clock().utcNow()) << row.name;
    }
    // The check of the message's deletion is the handler's own question, not a refused request.
    EXPECT_FALSE(log.containsSubstring(QtWarningMsg, QStringLiteral("Permission denied"))) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, AttachmentDeletionTest, testing::ValuesIn(kDeletionRows), rowName<DeletionRow>);

TEST_F(AttachmentRequestsTest, RecordChangesAreStoredWithTheCurrentTime)
{
    ASSERT_TRUE(m_fixture.isValid());
    m_data.attachment(kOwnersFile, kOwnersMessage);
    // Created without a checksum, so that the first request to set one below can succeed.
    const Attachment created = createUpload(4, QByteArray());
    baseline();
    const qint64 now = m_fixture.clock().utcNow();

    EXPECT_EQ(errorTextOf(kOwner, RenameAttachmentRequest(7, created.attachmentId(), QStringLiteral(" "))), QString());
    EXPECT_EQ(attachment(created.attachmentId()).fileName(), QStringLiteral(" "));
    EXPECT_EQ(errorTextOf(kOwner, SetAttachmentFileChecksumRequest(8, created.attachmentId(), QByteArray(20, 'c'))),
              QString());
    // The checksum can be set only once: the second value is refused and the first, all 'c',
    // stays.
    EXPECT_EQ(errorTextOf(kOwner, SetAttachmentFileChecksumRequest(9, created.attachmentId(), QByteArray(20, 'd'))),
              QStringLiteral("Attachment already has checksum"));
    EXPECT_EQ(attachment(created.attachmentId()).fileChecksum(), QByteArray(20, 'c'));
    EXPECT_EQ(attachment(created.attachmentId()).attachmentState(), AttachmentState::UploadFromClientToServerInProgress);
    // Any state but from the final one, back to the first too.
    answer(kOwner, UpdateAttachmentStateRequest(10, created.attachmentId(), AttachmentState(AttachmentState::Initial)));
    EXPECT_EQ(m_unreadableAnswer, UpdateAttachmentStateResponse(10, ResponseError()).toByteArray(false));
    const Attachment changed = attachment(created.attachmentId());
    EXPECT_EQ(changed.attachmentState(), AttachmentState::Initial);
    EXPECT_EQ(changed.lastModifiedUtcMillis(), now);
    EXPECT_EQ(changed.createdUtcMillis(), created.createdUtcMillis());
    EXPECT_EQ(changed.fileSize(), 4);

    m_data.textMessage(301, kOwner, kRoom);
    // Message 301 is the owner's and in the same room, so this move is allowed, unlike the one in
    // the refusal table.
    EXPECT_EQ(errorTextOf(kOwner, MoveAttachmentToAnotherTextMessageRequest(11, created.attachmentId(), 301)),
              QString());
    EXPECT_EQ(attachment(created.attachmentId()).textMessageId(), 301);
}

TEST_F(AttachmentRequestsTest, SynchronisationQueriesAnswerWhatTheEngineHolds)
{
    ASSERT_TRUE(m_fixture.isValid());
    m_data.attachment(kOwnersFile, kOwnersMessage).attachment(501, kOwnersMessage);
    m_data.attachment(kStrangersFile, kStrangersMessage);
    baseline();
    AttachmentEngine *const attachments = engine().attachmentEngine();

    // Attachment 501 is asked for twice but answered once, hence two records for three ids.
    const auto records =
        ask<AttachmentsResponse>(kMember, AttachmentsRequest(7, QList<qint64>{501, kOwnersFile, 501}));
    ASSERT_TRUE(records);
    ASSERT_EQ(records->attachments().size(), 2);
    // The range 501 to 600 leaves out 500, and 600 belongs to the foreign room, so a single entry
    // remains; 501 shows that the lower bound is included.
    const auto map = ask<AttachmentIdToLastModifiedResponse>(
        kMember, AttachmentIdToLastModifiedRequest(8, kRoom, EntityIdRange(501, 600)));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->attachmentIdToLastModifiedMap(), attachments->attachmentIdToLastModifiedMap(kRoom, EntityIdRange(501, 600)));
    EXPECT_EQ(map->attachmentIdToLastModifiedMap().size(), 1);
    EXPECT_EQ(map->roomId(), kRoom);
    // The 0 is answered as the engine answers 1: the room's two attachments come as two pages.
    const auto pages = ask<AttachmentPagesResponse>(kMember, AttachmentPagesRequest(9, kRoom, 0));
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->attachmentPages().size(), 2);
    EXPECT_EQ(pages->attachmentPages(), attachments->attachmentPages(kRoom, 1));
    // This request names no room: the answer covers the rooms of the asking user, for this member
    // kRoom alone.
    const auto checksums = ask<AttachmentSummaryChecksumsResponse>(kMember, AttachmentSummaryChecksumsRequest(10, 5));
    ASSERT_TRUE(checksums);
    EXPECT_EQ(checksums->roomIdToChecksumMap(),
              (QMap<qint64, QByteArray>{{kRoom, attachments->attachmentPageListHash(kRoom, 5)}}));
    // A member of no room gets an empty map.
    m_data.removeMember(kStranger, kForeignRoom);
    const auto none = ask<AttachmentSummaryChecksumsResponse>(kStranger, AttachmentSummaryChecksumsRequest(11, 5));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->roomIdToChecksumMap().isEmpty());
}

TEST_F(AttachmentRequestsTest, RequestsBeforeLoginAreRefused)
{
    ASSERT_TRUE(m_fixture.isValid());
    m_data.attachment(kOwnersFile, kOwnersMessage);
    // The handshake is done, but the connection is bound to no session, so the request arrives
    // without a user.
    ProcessingClient anonymous = m_fixture.connect();
    const Baseline before = baseline();
    const DeleteAttachmentRequest request(7, kOwnersFile);
    const ProcessingAnswer refused = ProcessingAnswer::of(m_fixture.request(*anonymous.peer, request));
    // The refusal ends with the request's own printed form, so its text depends on what toString
    // gives.
    EXPECT_EQ(refused.text, QStringLiteral("You need to login first to perform this action: ") + request.toString());
    EXPECT_FALSE(attachment(kOwnersFile).isNull());
    expectUnchanged(before, "before login");
}

} // namespace
