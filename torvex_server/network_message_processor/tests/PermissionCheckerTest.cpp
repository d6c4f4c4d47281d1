/*
 * Checks PermissionChecker's answer for one requester and one message at a time, in a small world
 * of users, rooms, messages and attachments built anew for each test. CheckRows holds the cases as
 * data; the parameterised test applies a row's optional change, makes its message, compares the
 * answer and counts engine events to show that checking writes nothing. Other tests walk lists of
 * message types with a message that carries just its type. The last one joins those lists with the
 * types of the rows and compares them with hasRule, so a type that gains or loses a rule must be
 * recorded here.
 */
#include "Engine.h"
#include "LogCapture.h"
#include "PermissionFixtureBuilder.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "ServerTestClock.h"
#include "TemporaryEngine.h"
#include "impl/PermissionChecker.h"
#include "messages/attachment_chunks/AppendAttachmentChunkRequest.h"
#include "messages/attachment_chunks/AttachmentChunkRequest.h"
#include "messages/attachment_progress/AttachmentChecksumCalculationProgressBroadcast.h"
#include "messages/attachment_state/SetAttachmentFileChecksumRequest.h"
#include "messages/attachment_state/UpdateAttachmentStateRequest.h"
#include "messages/connection/RenewWebApiAccessTokenRequest.h"
#include "messages/diagnostics/StartCallRequest.h"
#include "messages/permission_settings/SetPersonalRoomPermissionsRequest.h"
#include "messages/permission_settings/SetSpecificRoomPermissionsRequest.h"
#include "messages/relay/NotifyScreenSharingFinishedCommand.h"
#include "messages/relay/TypingStateBroadcast.h"
#include "messages/rooms/AddUserToPublicRoomRequest.h"
#include "messages/rooms/AddUserToPublicRoomsRequest.h"
#include "messages/rooms/ClonePublicRoomRequest.h"
#include "messages/rooms/CreatePrivateRoomRequest.h"
#include "messages/rooms/CreatePublicRoomRequest.h"
#include "messages/rooms/DeleteRoomRequest.h"
#include "messages/rooms/RemoveUserFromPublicRoomRequest.h"
#include "messages/rooms/RenamePublicRoomRequest.h"
#include "messages/rooms/SetAutoAddNewUsersToRoomRequest.h"
#include "messages/rooms/SetCanUsersSelfAddToRoomRequest.h"
#include "messages/rooms/SetCanUsersSelfRemoveFromRoomRequest.h"
#include "messages/rooms/SetPublicRoomModeratorRequest.h"
#include "messages/rooms/SetRoomArchivedRequest.h"
#include "messages/rooms/SetRoomNotificationsMutedRequest.h"
#include "messages/rooms/SetRoomPinnedRequest.h"
#include "messages/svc_video/KeyFrameForScreenSharingRequiredRequest.h"
#include "messages/svc_video/SendScreenVideoFrameRequest.h"
#include "messages/sync/AttachmentIdToLastModifiedRequest.h"
#include "messages/sync/AttachmentPagesRequest.h"
#include "messages/sync/AttachmentsRequest.h"
#include "messages/sync/LatestTextMessagesInRoomRequest.h"
#include "messages/sync/TextMessageIdToLastModifiedRequest.h"
#include "messages/sync/TextMessagePagesRequest.h"
#include "messages/sync/TextMessagesInRoomRequest.h"
#include "messages/text_message_properties/SetIssueStatusRequest.h"
#include "messages/text_message_properties/SetIssueTypeRequest.h"
#include "messages/text_message_properties/SetMeetingDateTimeDurationRequest.h"
#include "messages/text_message_properties/SetTextMessagePriorityRequest.h"
#include "messages/text_message_properties/SetTextMessageTypeRequest.h"
#include "messages/text_message_properties/SetTextMessageUserReactionRequest.h"
#include "messages/text_messages/ClearChatHistoryRequest.h"
#include "messages/text_messages/CreateAttachmentRequest.h"
#include "messages/text_messages/CreateTextMessageRequest.h"
#include "messages/text_messages/DeleteAttachmentRequest.h"
#include "messages/text_messages/DeleteTextMessageRequest.h"
#include "messages/text_messages/MoveAttachmentToAnotherTextMessageRequest.h"
#include "messages/text_messages/RenameAttachmentRequest.h"
#include "messages/text_messages/SendNudgeRequest.h"
#include "messages/text_messages/SetIssueAssigneesRequest.h"
#include "messages/text_messages/UpdateTextMessageRequest.h"
#include "messages/thumbnails/AttachmentThumbnailRequest.h"
#include "messages/thumbnails/SetAttachmentThumbnailRequest.h"
#include "messages/user_search/SearchUserRequest.h"
#include "messages/user_search/SetUserPictureRequest.h"
#include "messages/user_sessions/UserSessionInfosRequest.h"
#include "messages/users/SetUserAdminRoleRequest.h"
#include "messages/users/SetUserPasswordRequest.h"
#include "messages/users/SetUserProfileFieldsRequest.h"
#include "messages/users/SetUserStatusRequest.h"
#include "serialization/ArgList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace client_server_protocol;
using network_message_processor_impl::PermissionChecker;

namespace {

using Type = NetworkMessageType;

// A message of any type, for the rules that read nothing but the type.
class TypeOnlyMessage final : public NetworkMessage
{
public:
    // The type is chosen at run time, which lets the tests loop over lists of types. A rule that
    // reads a field, such as a room or user id, cannot be tried with this class, so those types
    // appear in CheckRows with their real message classes.
    explicit TypeOnlyMessage(NetworkMessageType type)
        : NetworkMessage(type, false)
    {
    }

    // There are no fields to give. The text from toString does matter: the last test expects it in
    // the refusal and in the warning, and calls toString for it rather than repeating the format.
    ArgList toArgs() const override { return ArgList(); }
    QString toString() const override { return QStringLiteral("TypeOnlyMessage[%1]").arg(type().name()); }
};

// The types that need a session only, and those for administrators only.
const QList<Type::Value> kGrantedTypes = {
    Type::SetUserSessionSettingsRequest,
    Type::PresenceStatusesRequest,
    Type::UserPicturesChecksumRequest,
    Type::UserPictureRequest,
    Type::CameraSnapshotBroadcast,
    Type::TextMessageSummaryChecksumsRequest,
    Type::AttachmentSummaryChecksumsRequest,
    Type::AttachmentFileInfoRequest,
    Type::UsersToRoomsChartRequest,
    Type::RoomsByRoomIdsRequest,
    Type::UsersByUserIdsRequest,
    Type::TextMessagesRequest,
    Type::UserIntercomSummariesRequest,
    Type::PingScoresRequest,
    Type::PingTimesRequest,
    Type::LogoutRequest,
    Type::TransmitSvcVideoFrameRequest,
    Type::SvcVideoFrameEventConfirmationCommand,
    Type::RemoteUserInputEvent,
    Type::UserThumbnailsRequest,
    Type::IsUserNameAvailableRequest,
    Type::EndCallRequest,
    Type::AcceptCallRequest,
    Type::SetVoIPDeviceTokenRequest,
    Type::SetTextMessagesReadTimestampsRequest,
    Type::SetPushNotificationEncryptionKeyRequest,
    Type::BasicGlobalPermissionsRequest,
    Type::SendInviteRequest,
    Type::AcceptInviteRequest,
    Type::DeclineInviteRequest,
    Type::SetRemoteControlEnabledRequest,
    Type::SetIdleStateRequest,
    Type::SetPresenceStatusRequest,
    Type::SetUserIntercomSummaryRequest,
    Type::DeleteUserSessionRequest,
    Type::BasicPublicRoomPermissionsRequest,
    Type::BasicPrivateRoomPermissionsRequest,
};

// Used twice: one test checks who may send these types, and the last test counts them among the
// types that have a rule. Moving a type between this list and kGrantedTypes changes the requesters
// it is tried with, from an unknown user to two administrators and a moderator.
const QList<Type::Value> kAdministrationTypes = {
    Type::CreateUserRequest,
    Type::SetUserNameRequest,
    Type::ServerHealthRequest,
    Type::SimulateServerCrashRequest,
    Type::SetBasicGlobalPermissionsRequest,
    Type::ServerCrashReportsRequest,
    Type::DeleteServerCrashReportsRequest,
    Type::SetBasicPublicRoomPermissionsRequest,
    Type::SetPersonalGlobalPermissionsRequest,
    Type::ForceUserToChangeItsPasswordRequest,
    Type::SetBasicPrivateRoomPermissionsRequest,
    Type::DirectoryServerOptionsRequest,
    Type::SetDirectoryServerOptionsRequest,
    Type::ServerSslOptionsRequest,
    Type::SetServerSslOptionsRequest,
    Type::PushNotificationOptionsRequest,
    Type::SetPushNotificationOptionsRequest,
    Type::TestPushNotificationRequest,
    Type::SmtpServerOptionsRequest,
    Type::SetSmtpServerOptionsRequest,
    Type::SendTestEmailRequest,
    Type::UserSelfRegistrationOptionsRequest,
    Type::SetUserSelfRegistrationOptionsRequest,
    Type::BroadcastTextMessageRequest,
    Type::ImportUsersRequest,
};

using MessageMaker = std::function<std::shared_ptr<const NetworkMessage>()>;
using WorldChange = std::function<void(PermissionFixtureBuilder &data)>;

// Makes a maker for messages whose constructor takes the request id first. The id is fixed at 0,
// as no expected answer depends on it: message<DeleteRoomRequest>(kRoom) later builds
// DeleteRoomRequest(0, 10).
template <class Message, class... Fields>
MessageMaker message(Fields... fields)
{
    // The fields are captured by value because they are this function's own parameters, gone when
    // it returns, while the maker is called much later by a test. Captured references would
    // dangle.
    return [=] { return std::make_shared<const Message>(0, fields...); };
}

// The same for broadcasts and commands, whose constructors take no request id. Using message for
// them would put an extra 0 in front and shift the real fields.
template <class Event, class... Fields>
MessageMaker event(Fields... fields)
{
    return [=] { return std::make_shared<const Event>(fields...); };
}

// A row holds a maker and not a finished message, so it can be copied freely and gives a new
// message at each call. The last test uses this to read a row's message type without running the
// row.
struct CheckRow
{
    const char *name;
    // The user who asks, taken from CheckerWorld. The message may name another user as its target,
    // as in the rows where kMember asks for kOtherMember's password, token or profile to be
    // changed.
    qint64 requester;
    MessageMaker message;
    Permission expected;
    // Empty for rows that use the world as it stands. Calling an empty std::function throws, so
    // the test asks first whether there is a change.
    WorldChange change = {};
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of CheckRow.
// Without it, a failing row would be shown as the raw bytes of the struct.
void PrintTo(const CheckRow &row, std::ostream *out)
{
    *out << row.name;
}

// Who is where. Messages are written at chosen times on the test clock: kNow is its start.
struct CheckerWorld
{
    static constexpr qint64 kAdministrator = 1;
    // Has the administrator role without the active status, which tells a rule that asks for the
    // role alone from one that asks for an active administrator. He is refused another user's
    // session list, while kAdministrator gets it.
    static constexpr qint64 kSuspendedAdministrator = 2;
    static constexpr qint64 kModerator = 3;
    static constexpr qint64 kMember = 4;
    // Shares both of kMember's rooms, so a refusal to him over kMember's message or attachment
    // cannot come from membership. What remains is ownership, or a right taken away by the row.
    static constexpr qint64 kOtherMember = 5;
    // The moderator of kStrangersRoom, a member of no other.
    static constexpr qint64 kStranger = 6;
    // Not added to the engine. The row about a private room with him expects a text ending in
    // userId=99, so the number and that text have to change together.
    static constexpr qint64 kUnknownUser = 99;

    // Administrators, kModerator, kMember and kOtherMember; kMember and kOtherMember share kPrivateRoom.
    static constexpr qint64 kRoom = 10;
    static constexpr qint64 kPrivateRoom = 20;
    // kMember has no relation to this room, which makes it the foreign room of most of his rows.
    // Some of them expect the noRelation text; others, such as typing or writing a message there,
    // expect a refusal without a reason.
    static constexpr qint64 kStrangersRoom = 30;

    // The chosen ages are set by subtracting from this value. The rows at the 15-second limit
    // therefore depend on the clock still showing it when the check runs; a clock that moved by
    // one millisecond would change the answer for kMessage.
    static constexpr qint64 kNow = ServerTestClock::UtcStart;
    // kMember's, 15 and 16 seconds old, and his reply to the first, just sent.
    static constexpr qint64 kMessage = 100;
    // Created 15001 ms before kNow, against 15000 ms for kMessage, so the two lie on either side
    // of the limit that the attachment rows test. Ids do not follow time here: 104 is older than
    // 100.
    static constexpr qint64 kOlderMessage = 104;
    // Lies under kMessage and so in a discussion, where the discussion rights count and not those
    // of the main thread. It is also kMember's latest message in kRoom, which the rows with id -1
    // rely on; giving him a later one in this world would change their target.
    static constexpr qint64 kReply = 105;
    // Lies in a room where kMember may read and write, so the refusal to move his attachment here
    // comes from whose message it is and not from where it lies.
    static constexpr qint64 kOtherMembersMessage = 102;
    // kOtherMember's, just sent and empty.
    static constexpr qint64 kOtherMembersEmptyMessage = 106;
    // kModerator's, assigned to kOtherMember.
    static constexpr qint64 kIssue = 103;
    static constexpr qint64 kStrangersMessage = 300;
    // Not stored. The rows expect "TextMessage not found by textMessageId=97.", which shows that a
    // missing message gets a reason of its own and is not reported as a foreign or badly placed
    // one.
    static constexpr qint64 kUnknownMessage = 97;

    // The world names no owner for an attachment, just the message it belongs to, and the expected
    // answers follow that message's author and room. This one is on kMessage, so it counts as
    // kMember's and lies in kRoom.
    static constexpr qint64 kAttachment = 1000;
    static constexpr qint64 kOtherMembersAttachment = 1002;
    static constexpr qint64 kStrangersAttachment = 3000;
    static constexpr qint64 kUnknownAttachment = 1099;

    // The expected reason when a user is outside a room: noRelation(4, 30) gives
    // "UserToRoomRelation not found by userId=4 and roomId=30." The user named is the one who
    // lacks the relation, not always the requester. For a call in kRoom to kStranger it is the
    // stranger; for a key frame from kStrangersRoom it is kMember.
    static QString noRelation(qint64 userId, qint64 roomId)
    {
        return QStringLiteral("UserToRoomRelation not found by userId=%1 and roomId=%2.").arg(userId).arg(roomId);
    }

    // Makes a change that takes one room right from one member, the right being chosen by a
    // pointer to its RoomPermissions field. The world's basic permissions grant everything, so
    // this denial alone turns the answer. Denying reactions in the main thread, for instance,
    // refuses a reaction to kMessage and leaves one to kReply granted.
    static WorldChange denyToMember(qint64 userId, qint64 roomId, PermissionState RoomPermissions::*key)
    {
        PermissionFixtureBuilder::MemberOptions options;
        options.personalRoomPermissions.*key = PermissionState::Denied;
        // The options are filled in while the table is built and copied into the lambda; the
        // membership is written later, into the engine of the test that runs the row. Options not
        // set above, isModerator among them, keep their defaults, so the rows use this for
        // ordinary members.
        return [=](PermissionFixtureBuilder &data) { data.setMembership(userId, roomId, options); };
    }
};

// Takes its ids from CheckerWorld, as CheckRows does, so the rows and the stored data speak of the
// same users, rooms and messages. gtest makes a new object for each test, and with it a new
// engine, so one row's change is not seen by the next.
class PermissionCheckerTest : public testing::TestWithParam<CheckRow>, public CheckerWorld
{
protected:
    // Builds the whole world before a row's change is applied. The basic global, public-room and
    // private-room permissions all start as granted, so a refusal has to come from somewhere else:
    // role, status, membership, ownership, the state of the target or the denial a row adds.
    // Starting from denied rights would hide which rule gave the answer.
    PermissionCheckerTest()
        : m_data(m_engine.engine())
    {
        // Shared by several messages, with just the creation time changed between them. Any other
        // field set here would carry over to the messages that follow, so the issue, the reply and
        // the empty message have options of their own.
        PermissionFixtureBuilder::TextMessageOptions at;
        // Users come before the rooms that list them, and rooms and users before the messages that
        // name them. Attachments come last, as they name messages. Additions to the world should
        // keep this order.
        m_data.administrator(kAdministrator)
            .administrator(kSuspendedAdministrator, UserStatus::Suspended)
            .user(kModerator)
            .user(kMember)
            .user(kOtherMember)
            .user(kStranger)
            .basicGlobalPermissions(GlobalPermissions::allGranted())
            .basicPublicRoomPermissions(RoomPermissions::allGranted())
            .basicPrivateRoomPermissions(RoomPermissions::allGranted())
            .publicRoom(kRoom, {kAdministrator, kSuspendedAdministrator, kMember, kOtherMember})
            .moderator(kModerator, kRoom)
            .privateRoom(kPrivateRoom, kMember, kOtherMember)
            .publicRoom(kStrangersRoom, {kStranger});
        // kStranger is already a member of his room; this makes him its moderator as well. His
        // rights end there: he is refused when he sets the status of kIssue, because he has no
        // relation to kRoom.
        PermissionFixtureBuilder::MemberOptions moderator;
        moderator.isModerator = true;
        m_data.setMembership(kStranger, kStrangersRoom, moderator);
        at.createdUtcMillis = kNow - 15000;
        m_data.textMessage(kMessage, kMember, kRoom, at);
        at.createdUtcMillis = kNow - 10000;
        m_data.textMessage(kOtherMembersMessage, kOtherMember, kRoom, at);
        // Copied after the time was set, so the issue is 10 seconds old like kOtherMembersMessage.
        // kModerator writes it and kOtherMember is assigned to it, so the row where kOtherMember
        // changes the assignees tries a user who is not the author.
        PermissionFixtureBuilder::TextMessageOptions issue = at;
        issue.textMessageType = TextMessageType::Issue;
        issue.issueAssignees = {kOtherMember};
        m_data.textMessage(kIssue, kModerator, kRoom, issue);
        at.createdUtcMillis = kNow - 15001;
        m_data.textMessage(kOlderMessage, kMember, kRoom, at);
        PermissionFixtureBuilder::TextMessageOptions reply;
        reply.parentTextMessageId = kMessage;
        reply.createdUtcMillis = kNow;
        m_data.textMessage(kReply, kMember, kRoom, reply);
        PermissionFixtureBuilder::TextMessageOptions empty;
        // New and without text, so neither its age nor its content would keep a file out. The row
        // in which kMember attaches one still expects the owner refusal, which leaves authorship
        // as the reason.
        empty.createdUtcMillis = kNow;
        empty.text = QString();
        m_data.textMessage(kOtherMembersEmptyMessage, kOtherMember, kRoom, empty)
            .textMessage(kStrangersMessage, kStranger, kStrangersRoom)
            .attachment(kAttachment, kMessage)
            .attachment(kOtherMembersAttachment, kOtherMembersMessage)
            .attachment(kStrangersAttachment, kStrangersMessage);
    }

    // Makes a new checker for each call, so an answer cannot depend on an earlier one through the
    // checker itself; what calls share is the engine. The tests over type lists need this, as they
    // ask many questions of one fixture.
    Permission check(qint64 requester, const NetworkMessage &message)
    {
        return PermissionChecker(requester, &m_engine.engine()).checkPermission(message);
    }

    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse. The clock is in place before the engine starts and outlasts it. m_data is built
    // from the engine inside m_engine, so it has to come after it.
    ServerTestClock m_clock;
    TemporaryEngine m_engine;
    PermissionFixtureBuilder m_data;
};

using RoomIds = QList<qint64>;
using AttachmentIds = QList<qint64>;

// Has the world's ids without being a fixture, so the table can be built where no test object
// exists. That happens for the parameter list and again inside the last test.
struct CheckRows : CheckerWorld
{
    // Many rows form groups that differ in one respect, so the answer can be put down to it:
    // another requester, another room, or the same request with a right taken away. Lists are
    // passed as RoomIds or AttachmentIds because the maker templates cannot deduce a type from a
    // bare braced list. Both names stand for QList<qint64>, and some rows use RoomIds for user
    // ids.
    static std::vector<CheckRow> rows()
    {
        // Expected when kOtherMember uploads to, renames or deletes kMember's attachment. Reading
        // goes by room instead, and one foreign item refuses the whole list: of 1000, 1002 and
        // 3000 the first two are readable for kMember, but 3000 lies in room 30.
        const QString kNotAttachmentOwner = QStringLiteral("The requester user is not the owner of this attachment");
        // Expected when kOtherMember deletes or edits kMessage or sets its meeting time, and when
        // kMember attaches a file to another user's message. Two neighbours differ: moving an
        // attachment to another's message is refused without a reason, and setting a priority on a
        // regular message gives "Issue expected".
        const QString kNotMessageOwner = QStringLiteral("Requester is not the owner of this text message");
        // A plain member meets this when he renames kRoom or changes its self-add flag. Archiving
        // his own room is granted without such rights. For moderators the current state counts
        // too: making kMember a moderator is granted, but taking the role from him is refused, as
        // he does not have it.
        const QString kModeratorRequired = QStringLiteral("Moderator or admin rights required");
        // One text for two cases: a parent in another room, such as 300 from room 30 for a message
        // to room 10, and a parent that is itself a reply, such as 105 under 100. Discussions are
        // therefore one level deep.
        const QString kBadParent = QStringLiteral("Parent text message must be a top-level message of the same room.");
        // The type kMessage already has, so it is the unchanged case for the type request and for
        // the edit. kAdministrator sends both, though the message is kMember's, and just the edit
        // is granted.
        const TextMessageType regular = TextMessageType::Regular;
        // Refused in a discussion by whichever way it is tried: retyping kReply, editing it with
        // this type, or creating a new message under kMessage.
        const TextMessageType issue = TextMessageType::Issue;
        // The same in each row, so no expected answer turns on the markup.
        const TextMarkupType plain = TextMarkupType::TextPlain;
        // Must stay non-empty. With the main-thread right to send files taken away, a message with
        // this text is granted and one with an empty text refused, so an empty value here would
        // break that pair.
        const QString text = QStringLiteral("text");
        // In the attachment rows, kMember lacks the main-thread right to send files. Message 100,
        // exactly 15000 ms old, is then refused and 104, at 15001 ms, granted: a message counts as
        // new up to and including 15 seconds. Id -1 leads to reply 105, so the lost main-thread
        // right does no harm there, while a lost discussion right does. kStranger has written
        // nothing in kRoom, so for him -1 is reported as not found.
        return {
            // Uploads: the attachment's owner only, whatever the room lets others send.
            {"appendChunkOfOwnAttachment", kMember,
             message<AppendAttachmentChunkRequest>(kAttachment, qint64(0), QByteArray("x")), Permission::granted()},
            {"appendChunkOfAnothersAttachment", kOtherMember,
             message<AppendAttachmentChunkRequest>(kAttachment, qint64(0), QByteArray("x")),
             Permission::denied(kNotAttachmentOwner)},
            {"updateStateOfAnothersAttachment", kOtherMember,
             message<UpdateAttachmentStateRequest>(
                 kAttachment, AttachmentState(AttachmentState::UploadFromClientToServerInProgress)),
             Permission::denied(kNotAttachmentOwner)},
            {"setChecksumOfAnothersAttachment", kOtherMember,
             message<SetAttachmentFileChecksumRequest>(kAttachment, QByteArray(20, 'x')),
             Permission::denied(kNotAttachmentOwner)},
            {"setThumbnailOfAnothersAttachment", kOtherMember,
             message<SetAttachmentThumbnailRequest>(kAttachment, QByteArray("png")),
             Permission::denied(kNotAttachmentOwner)},
            {"setThumbnailOfUnknownAttachment", kMember,
             message<SetAttachmentThumbnailRequest>(kUnknownAttachment, QByteArray("png")),
             Permission::denied(QStringLiteral("Attachment not found by attachmentId=1099."))},
            // Downloads and reads of a room: its members.
            {"chunkOfForeignRoom", kMember, message<AttachmentChunkRequest>(kStrangersAttachment, qint64(0), qint32(1)),
             Permission::denied(noRelation(kMember, kStrangersRoom))},
            {"chunkOfOwnRoom", kOtherMember, message<AttachmentChunkRequest>(kAttachment, qint64(0), qint32(1)),
             Permission::granted()},
            {"thumbnailOfForeignRoom", kMember, message<AttachmentThumbnailRequest>(kStrangersAttachment),
             Permission::denied(noRelation(kMember, kStrangersRoom))},
            {"attachmentsWithOneForeign", kMember,
             message<AttachmentsRequest>(AttachmentIds{kAttachment, kOtherMembersAttachment, kStrangersAttachment}),
             Permission::denied(noRelation(kMember, kStrangersRoom))},
            {"attachments", kMember, message<AttachmentsRequest>(AttachmentIds{kAttachment, kOtherMembersAttachment}),
             Permission::granted()},
            {"progressOfForeignAttachment", kMember,
             event<AttachmentChecksumCalculationProgressBroadcast>(kStrangersAttachment, qint64(1)),
             Permission::denied(noRelation(kMember, kStrangersRoom))},
            {"screenSharingFinishedInForeignRoom", kMember, event<NotifyScreenSharingFinishedCommand>(kStrangersRoom),
             Permission::denied(noRelation(kMember, kStrangersRoom))},
            {"screenSharingFinishedInOwnRoom", kMember, event<NotifyScreenSharingFinishedCommand>(kRoom),
             Permission::granted()},
            {"attachmentPagesOfForeignRoom", kMember, message<AttachmentPagesRequest>(kStrangersRoom, qint32(10)),
             Permission::denied(noRelation(kMember, kStrangersRoom))},
            {"latestMessagesOfForeignRoom", kMember,
             message<LatestTextMessagesInRoomRequest>(kStrangersRoom, qint64(0), qint32(10)),
             Permission::denied(noRelation(kMember, kStrangersRoom))},
            {"textMessagePagesOfForeignRoom", kMember, message<TextMessagePagesRequest>(kStrangersRoom, qint32(10)),
             Permission::denied(noRelation(kMember, kStrangersRoom))},
            {"textMessagePagesOfOwnRoom", kMember, message<TextMessagePagesRequest>(kRoom, qint32(10)),
             Permission::granted()},
            // Renaming, deleting and moving attachments.
            {"renameAnothersAttachment", kOtherMember,
             message<RenameAttachmentRequest>(kAttachment, QStringLiteral("a.txt")),
             Permission::denied(kNotAttachmentOwner)},
            {"deleteAnothersAttachment", kOtherMember, message<DeleteAttachmentRequest>(kAttachment),
             Permission::denied(kNotAttachmentOwner)},
            {"moveToOwnReply", kMember, message<MoveAttachmentToAnotherTextMessageRequest>(kAttachment, kReply),
             Permission::granted()},
            {"moveToAnothersMessage", kMember,
             message<MoveAttachmentToAnotherTextMessageRequest>(kAttachment, kOtherMembersMessage),
             Permission::denied()},
            // Moderation.
            {"renameRoomAsMember", kMember, message<RenamePublicRoomRequest>(kRoom, QStringLiteral("new")),
             Permission::denied(kModeratorRequired)},
            {"renameRoomAsModerator", kModerator, message<RenamePublicRoomRequest>(kRoom, QStringLiteral("new")),
             Permission::granted()},
            {"personalRoomPermissionsAsModerator", kModerator,
             message<SetPersonalRoomPermissionsRequest>(kMember, kRoom, RoomPermissions()), Permission::granted()},
            {"selfAddFlagAsMember", kMember, message<SetCanUsersSelfAddToRoomRequest>(kRoom, true),
             Permission::denied(kModeratorRequired)},
            {"deleteRoomAsMember", kMember, message<DeleteRoomRequest>(kRoom),
             Permission::denied(QStringLiteral("Unhandled RoomType:Public"))},
            {"pinForeignRoom", kMember, message<SetRoomPinnedRequest>(kStrangersRoom, true), Permission::denied()},
            {"archiveOwnRoom", kMember, message<SetRoomArchivedRequest>(kRoom, true), Permission::granted()},
            {"promoteMember", kModerator, message<SetPublicRoomModeratorRequest>(kRoom, kMember, true),
             Permission::granted()},
            {"demoteMember", kModerator, message<SetPublicRoomModeratorRequest>(kRoom, kMember, false),
             Permission::denied(QStringLiteral("The target user is already not moderator"))},
            {"createPublicRoomSuspended", kSuspendedAdministrator,
             message<CreatePublicRoomRequest>(QStringLiteral("new")),
             Permission::denied(QStringLiteral("User status must be active."))},
            {"cloneForeignRoom", kMember, message<ClonePublicRoomRequest>(kStrangersRoom, QStringLiteral("copy")),
             Permission::denied(noRelation(kMember, kStrangersRoom))},
            {"privateRoomExists", kMember, message<CreatePrivateRoomRequest>(kOtherMember), Permission::denied()},
            {"privateRoomWithUnknownUser", kMember, message<CreatePrivateRoomRequest>(kUnknownUser),
             Permission::denied(QStringLiteral("User not found by userId=99."))},
            {"addUserToPublicRoom", kModerator, message<AddUserToPublicRoomRequest>(kStranger, kRoom),
             Permission::granted()},
            {"addUserToPublicRoomsWithOneForeign", kModerator,
             message<AddUserToPublicRoomsRequest>(kStranger, RoomIds{kRoom, kStrangersRoom}), Permission::denied()},
            {"removeUserFromPublicRoom", kModerator, message<RemoveUserFromPublicRoomRequest>(kMember, kRoom),
             Permission::granted()},
            // Messages and issues.
            {"assigneesOfIssue", kOtherMember, message<SetIssueAssigneesRequest>(kIssue, RoomIds{kMember}),
             Permission::granted()},
            {"priorityOfAnothersMessage", kOtherMember,
             message<SetTextMessagePriorityRequest>(kMessage, TextMessagePriority(TextMessagePriority::High)),
             Permission::denied(QStringLiteral("Issue expected"))},
            {"issueTypeOfUnknownMessage", kModerator,
             message<SetIssueTypeRequest>(kUnknownMessage, IssueType(IssueType::Task)),
             Permission::denied(QStringLiteral("TextMessage not found by textMessageId=97."))},
            {"issueStatusOfForeignIssue", kStranger,
             message<SetIssueStatusRequest>(kIssue, IssueStatus(IssueStatus::Done)),
             Permission::denied(noRelation(kStranger, kRoom))},
            {"deleteAnothersMessage", kOtherMember, message<DeleteTextMessageRequest>(kMessage),
             Permission::denied(kNotMessageOwner)},
            {"meetingTimeOfAnothersMessage", kOtherMember,
             message<SetMeetingDateTimeDurationRequest>(kMessage, DateTimeDuration()),
             Permission::denied(kNotMessageOwner)},
            // A type change always, to the current type too.
            {"typeUnchanged", kAdministrator, message<SetTextMessageTypeRequest>(kMessage, regular),
             Permission::denied(QStringLiteral("Text message is already has the same text message type"))},
            {"replyToIssue", kMember, message<SetTextMessageTypeRequest>(kReply, issue),
             Permission::denied(QStringLiteral("Creating issues in discussion is forbidden"))},
            // An edit keeping the stored type is a plain edit; another type is a type change.
            {"editKeepingType", kAdministrator,
             message<UpdateTextMessageRequest>(kMessage, regular, plain, text, QByteArray()), Permission::granted()},
            {"editOfReplyToIssue", kMember, message<UpdateTextMessageRequest>(kReply, issue, plain, text, QByteArray()),
             Permission::denied(QStringLiteral("Creating issues in discussion is forbidden"))},
            {"editOfUnknownMessage", kMember,
             message<UpdateTextMessageRequest>(kUnknownMessage, regular, plain, text, QByteArray()),
             Permission::denied(QStringLiteral("TextMessage not found by textMessageId=97."))},
            {"editOfAnothersMessage", kOtherMember,
             message<UpdateTextMessageRequest>(kMessage, regular, plain, text, QByteArray()),
             Permission::denied(kNotMessageOwner)},
            {"typingInForeignRoom", kMember, event<TypingStateBroadcast>(kMember, kStrangersRoom, true, qint64(0)),
             Permission::denied()},
            {"typingInOwnRoom", kMember, event<TypingStateBroadcast>(kMember, kRoom, true, qint64(0)),
             Permission::granted()},
            // Users.
            {"profileOfAnother", kMember, message<SetUserProfileFieldsRequest>(kOtherMember, UserProperties()),
             Permission::denied()},
            {"pictureOfHimself", kMember,
             message<SetUserPictureRequest>(kMember, QByteArray(), UserPictureProperties()), Permission::granted()},
            {"adminRoleGiven", kAdministrator, message<SetUserAdminRoleRequest>(kMember, true), Permission::granted()},
            {"adminRoleTakenFromNonAdministrator", kAdministrator, message<SetUserAdminRoleRequest>(kMember, false),
             Permission::denied(QStringLiteral("The user already is not admin"))},
            {"userSuspended", kAdministrator, message<SetUserStatusRequest>(kMember, UserStatus(UserStatus::Suspended)),
             Permission::granted()},
            {"userActivatedAgain", kAdministrator,
             message<SetUserStatusRequest>(kMember, UserStatus(UserStatus::Active)),
             Permission::denied(QStringLiteral("Wrong user status transition for user user4: from Active to Active"))},
            {"passwordOfAnother", kMember,
             message<SetUserPasswordRequest>(kOtherMember, QStringLiteral("a"), QStringLiteral("b")),
             Permission::denied()},
            {"tokenOfAnother", kMember, message<RenewWebApiAccessTokenRequest>(kOtherMember, qint64(0)),
             Permission::denied()},
            {"searchUser", kStranger, message<SearchUserRequest>(QStringLiteral("user")), Permission::granted()},
            // Calls and screens: the other party must belong to the room too.
            {"callToStranger", kMember, message<StartCallRequest>(QByteArray("call"), kRoom, kStranger),
             Permission::denied(noRelation(kStranger, kRoom))},
            {"callToMember", kMember, message<StartCallRequest>(QByteArray("call"), kRoom, kOtherMember),
             Permission::granted()},
            {"callIntoForeignRoom", kMember, message<StartCallRequest>(QByteArray("call"), kStrangersRoom, kStranger),
             Permission::denied()},
            {"nudgeInForeignRoom", kMember, message<SendNudgeRequest>(kStrangersRoom, RoomIds{kStranger}),
             Permission::denied()},
            {"screenFrameInForeignRoom", kMember, message<SendScreenVideoFrameRequest>(kStrangersRoom, QByteArray("f")),
             Permission::denied()},
            {"keyFrameOfForeignRoom", kMember,
             message<KeyFrameForScreenSharingRequiredRequest>(kStrangersRoom, kStranger),
             Permission::denied(noRelation(kMember, kStrangersRoom))},
            {"keyFrameOfPublisherOutsideTheRoom", kMember,
             message<KeyFrameForScreenSharingRequiredRequest>(kRoom, kStranger),
             Permission::denied(noRelation(kStranger, kRoom))},
            {"keyFrame", kMember, message<KeyFrameForScreenSharingRequiredRequest>(kRoom, kOtherMember),
             Permission::granted()},
            // Reactions: the room's right to react where the message lies.
            {"reaction", kOtherMember, message<SetTextMessageUserReactionRequest>(kMessage, QStringLiteral("+")),
             Permission::granted()},
            {"reactionWithoutTheRight", kOtherMember,
             message<SetTextMessageUserReactionRequest>(kMessage, QStringLiteral("+")), Permission::denied(),
             denyToMember(kOtherMember, kRoom, &RoomPermissions::m_canReactToTextMessagesWithEmojiInMainThread)},
            {"reactionToReplyWithoutTheRightInMainThread", kOtherMember,
             message<SetTextMessageUserReactionRequest>(kReply, QStringLiteral("+")), Permission::granted(),
             denyToMember(kOtherMember, kRoom, &RoomPermissions::m_canReactToTextMessagesWithEmojiInMainThread)},
            {"reactionToReplyWithoutTheRightInDiscussion", kOtherMember,
             message<SetTextMessageUserReactionRequest>(kReply, QStringLiteral("+")), Permission::denied(),
             denyToMember(kOtherMember, kRoom, &RoomPermissions::m_canReactToTextMessagesWithEmojiInDiscussion)},
            {"reactionInForeignRoom", kMember,
             message<SetTextMessageUserReactionRequest>(kStrangersMessage, QStringLiteral("+")), Permission::denied()},
            {"reactionToUnknownMessage", kMember,
             message<SetTextMessageUserReactionRequest>(kUnknownMessage, QStringLiteral("+")),
             Permission::denied(QStringLiteral("TextMessage not found by textMessageId=97."))},
            // Session lists: one's own, or an active administrator's.
            {"ownSessions", kMember, message<UserSessionInfosRequest>(kMember), Permission::granted()},
            {"anothersSessions", kMember, message<UserSessionInfosRequest>(kOtherMember), Permission::denied()},
            {"anothersSessionsForAdministrator", kAdministrator, message<UserSessionInfosRequest>(kMember),
             Permission::granted()},
            {"anothersSessionsForSuspendedAdministrator", kSuspendedAdministrator,
             message<UserSessionInfosRequest>(kMember), Permission::denied()},
            // New messages: a reply goes under a top-level message of the same room.
            {"message", kMember,
             message<CreateTextMessageRequest>(kRoom, qint64(0), regular, plain, text, QByteArray()),
             Permission::granted()},
            {"messageInForeignRoom", kMember,
             message<CreateTextMessageRequest>(kStrangersRoom, qint64(0), regular, plain, text, QByteArray()),
             Permission::denied()},
            {"reply", kOtherMember,
             message<CreateTextMessageRequest>(kRoom, kMessage, regular, plain, text, QByteArray()),
             Permission::granted()},
            {"replyToUnknownMessage", kMember,
             message<CreateTextMessageRequest>(kRoom, kUnknownMessage, regular, plain, text, QByteArray()),
             Permission::denied(QStringLiteral("TextMessage not found by textMessageId=97."))},
            {"replyToMessageOfForeignRoom", kMember,
             message<CreateTextMessageRequest>(kRoom, kStrangersMessage, regular, plain, text, QByteArray()),
             Permission::denied(kBadParent)},
            {"replyToReply", kMember,
             message<CreateTextMessageRequest>(kRoom, kReply, regular, plain, text, QByteArray()),
             Permission::denied(kBadParent)},
            {"issueInDiscussion", kMember,
             message<CreateTextMessageRequest>(kRoom, kMessage, issue, plain, text, QByteArray()),
             Permission::denied(QStringLiteral("Creating issues in discussion is forbidden"))},
            // An empty text carries a file.
            {"emptyWithoutTheRightToSendFiles", kMember,
             message<CreateTextMessageRequest>(kRoom, qint64(0), regular, plain, QString(), QByteArray()),
             Permission::denied(), denyToMember(kMember, kRoom, &RoomPermissions::m_canSendFilesIntoRoomInMainThread)},
            {"textWithoutTheRightToSendFiles", kMember,
             message<CreateTextMessageRequest>(kRoom, qint64(0), regular, plain, text, QByteArray()),
             Permission::granted(), denyToMember(kMember, kRoom, &RoomPermissions::m_canSendFilesIntoRoomInMainThread)},
            // Attachments: without the right to send files, only an existing message of one's own takes them.
            {"attachmentToMessageOf15Seconds", kMember,
             message<CreateAttachmentRequest>(kRoom, kMessage, QStringLiteral("a"), qint64(1)), Permission::denied(),
             denyToMember(kMember, kRoom, &RoomPermissions::m_canSendFilesIntoRoomInMainThread)},
            {"attachmentToMessageOf15SecondsAnd1Millisecond", kMember,
             message<CreateAttachmentRequest>(kRoom, kOlderMessage, QStringLiteral("a"), qint64(1)),
             Permission::granted(), denyToMember(kMember, kRoom, &RoomPermissions::m_canSendFilesIntoRoomInMainThread)},
            // -1: the requester's last message in the room, here his reply.
            {"attachmentToLastMessage", kMember,
             message<CreateAttachmentRequest>(kRoom, qint64(-1), QStringLiteral("a"), qint64(1)), Permission::granted(),
             denyToMember(kMember, kRoom, &RoomPermissions::m_canSendFilesIntoRoomInMainThread)},
            {"attachmentToLastMessageInDiscussion", kMember,
             message<CreateAttachmentRequest>(kRoom, qint64(-1), QStringLiteral("a"), qint64(1)), Permission::denied(),
             denyToMember(kMember, kRoom, &RoomPermissions::m_canSendFilesIntoRoomInDiscussion)},
            {"attachmentToLastMessageOfNone", kStranger,
             message<CreateAttachmentRequest>(kRoom, qint64(-1), QStringLiteral("a"), qint64(1)),
             Permission::denied(QStringLiteral("TextMessage not found by textMessageId=-1."))},
            // Another user's message, even empty and new, is an existing one.
            {"attachmentToAnothersEmptyMessage", kMember,
             message<CreateAttachmentRequest>(kRoom, kOtherMembersEmptyMessage, QStringLiteral("a"), qint64(1)),
             Permission::denied(kNotMessageOwner)},
            {"attachmentToUnknownMessage", kMember,
             message<CreateAttachmentRequest>(kRoom, kUnknownMessage, QStringLiteral("a"), qint64(1)),
             Permission::denied(QStringLiteral("TextMessage not found by textMessageId=97."))},
        };
    }
};

// Runs once for each row on a fixture of its own. The steps keep a fixed order: change the world,
// make the message, start counting, ask, stop counting, compare the count.
TEST_P(PermissionCheckerTest, Decides)
{
    const CheckRow &row = GetParam();
    // Done before counting starts, because the change itself writes to the engine and its events
    // must not be blamed on the check.
    if (row.change)
        row.change(m_data);
    // Kept in a local so that the message lives through the check, which takes it by reference.
    const std::shared_ptr<const NetworkMessage> request = row.message();
    int events = 0;
    // Connected without a receiver, so the lambda is called directly from within the emit and
    // needs no event loop to be counted.
    const QMetaObject::Connection counting =
        QObject::connect(&m_engine.engine(), &Engine::engineEvent, [&events](const EngineEvent &) { ++events; });
    // EXPECT and not ASSERT, which would return at once on a wrong answer and skip the disconnect
    // below.
    EXPECT_EQ(check(row.requester, *request), row.expected);
    // The lambda refers to events, a local that ends with this function, while the engine lives on
    // until the fixture is destroyed. Left connected, an event during teardown would write to a
    // variable that is gone.
    QObject::disconnect(counting);
    // Asked of granted and refused rows alike. A rule that stored something while deciding would
    // fail here even if its answer were right.
    EXPECT_EQ(events, 0) << "a check wrote to the engine";
}

// gtest requires the generated test names to be unique and made of letters, digits and
// underscores, so row names follow that rule. Reusing a name for a new row would stop the suite
// from being registered.
INSTANTIATE_TEST_SUITE_P(Rules, PermissionCheckerTest, testing::ValuesIn(CheckRows::rows()), rowName<CheckRow>);

using PermissionCheckerTypesTest = PermissionCheckerTest;

// The alias gives these tests a suite name of their own, since gtest does not let TEST_F and
// TEST_P share one. They use the same world but have no row, so GetParam must not be called in
// them.
TEST_F(PermissionCheckerTypesTest, GrantsTheSessionOnlyTypesToAnyone)
{
    for (const Type::Value type : kGrantedTypes) {
        SCOPED_TRACE(Type(type).name().toStdString());
        // New for each type, so the count below speaks of this type alone. A type without a rule
        // is refused with a warning, as the last test shows, so silence is part of being known.
        LogCapture log;
        // The unknown user has no role, status or membership in the engine. A grant to him shows
        // that the answer needs none of these.
        EXPECT_EQ(check(kUnknownUser, TypeOnlyMessage(type)), Permission::granted());
        EXPECT_EQ(log.count(), 0);
    }
}

TEST_F(PermissionCheckerTypesTest, GrantsTheAdministrationTypesToActiveAdministratorsOnly)
{
    // The same reason is expected for a suspended administrator and for a moderator, so a client
    // is not told which of the two conditions, role or status, was missing.
    const Permission adminRightsRequired = Permission::denied(QStringLiteral("Admin rights required"));
    for (const Type::Value type : kAdministrationTypes) {
        SCOPED_TRACE(Type(type).name().toStdString());
        EXPECT_EQ(check(kAdministrator, TypeOnlyMessage(type)), Permission::granted());
        // The role alone is not enough: this user differs from kAdministrator in his status, and
        // that turns the answer.
        EXPECT_EQ(check(kSuspendedAdministrator, TypeOnlyMessage(type)), adminRightsRequired);
        // Moderating kRoom gives no right to administer the server, even though the basic global
        // permissions are all granted in this world.
        EXPECT_EQ(check(kModerator, TypeOnlyMessage(type)), adminRightsRequired);
    }
}

// Every type with a rule is pinned here: the session-only and administration lists and the rows' types; all
// others, the pre-login and server-only ones included, are unexpected.
TEST_F(PermissionCheckerTypesTest, DeniesEveryOtherTypeAsUnexpected)
{
    // Collects the numeric values of the types that must have a rule. As a set it takes repeated
    // types without harm, and the rows repeat many of them, such as the ones for creating
    // messages.
    QSet<qint16> pinned;
    for (const Type::Value type : kGrantedTypes + kAdministrationTypes)
        pinned.insert(type);
    // Builds the table once more and makes each message just to read its type. A type is therefore
    // recorded by adding a row for it, with no second list to keep in step.
    for (const CheckRow &row : CheckRows::rows())
        pinned.insert(row.message()->type().value());
    // The rows above cover each rule once; these types share one of them.
    for (const Type::Value type : {Type::SetSpecificRoomPermissionsRequest, Type::SetAutoAddNewUsersToRoomRequest,
                                   Type::SetCanUsersSelfRemoveFromRoomRequest, Type::ClearChatHistoryRequest,
                                   Type::SetRoomNotificationsMutedRequest, Type::TextMessagesInRoomRequest,
                                   Type::TextMessageIdToLastModifiedRequest, Type::AttachmentIdToLastModifiedRequest})
        pinned.insert(type);
    // Goes through the complete list of message types and not a chosen part, so a newly added type
    // is tested here without any change to the loop.
    for (const NetworkMessageType type : NetworkMessageType::allValues()) {
        SCOPED_TRACE(type.name().toStdString());
        // Compared in both directions: a type with a rule that is not recorded fails, and so does
        // a recorded type whose rule is gone. ASSERT ends the test at the first difference,
        // because the checks below make sense just for a type both sides agree has no rule.
        ASSERT_EQ(PermissionChecker::hasRule(type), pinned.contains(type.value()));
        if (pinned.contains(type.value()))
            continue;
        // A message with nothing but its type is enough here, as a type without a rule must be
        // refused whatever its fields are.
        const TypeOnlyMessage message(type);
        // The expected text for the log, reading "Unexpected NetworkMessage: TypeOnlyMessage[...]"
        // with the type's name in the brackets. The refusal carries the same text with
        // "PermissionManager: " in front.
        const QString text = QStringLiteral("Unexpected NetworkMessage: ") + message.toString();
        LogCapture log;
        // Asked as an active administrator, so the refusal cannot be put down to missing rights.
        EXPECT_EQ(check(kAdministrator, message), Permission::denied(QStringLiteral("PermissionManager: ") + text));
        EXPECT_EQ(log.texts(QtWarningMsg), QStringList{text});
        // The line above looks at warnings alone; this count covers the other levels too, so the
        // refusal leaves exactly one log entry.
        EXPECT_EQ(log.count(), 1);
    }
}

} // namespace
