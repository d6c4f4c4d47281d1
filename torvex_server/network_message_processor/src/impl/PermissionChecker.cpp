/*
 * Decides whether a user may send a given message. The numeric type of the message leads through
 * one hash to a rule, a plain function that gets the requester and the message; a type without a
 * rule is denied. Most of the work is done by watchers, each built for a single question, read
 * once and dropped, while a few rules first look up stored messages, users or memberships. The
 * hash is filled on first use from three tables: types open to every session, administrative
 * types, and types with a rule of their own.
 */
#include "impl/PermissionChecker.h"

#include "AddUserToPublicRoomPermissionWatcher.h"
#include "AddUserToPublicRoomsPermissionWatcher.h"
#include "AdminActionPermissionWatcher.h"
#include "CanCallPermissionWatcher.h"
#include "CanRenewWebApiAccessTokenPermissionWatcher.h"
#include "CanSendNudgePermissionWatcher.h"
#include "ClonePublicRoomPermissionWatcher.h"
#include "CreateAttachmentForExistingTextMessagePermissionWatcher.h"
#include "CreateAttachmentWithNewTextMessagePermissionWatcher.h"
#include "CreatePrivateRoomPermissionWatcher.h"
#include "CreatePublicRoomPermissionWatcher.h"
#include "CreateTextMessagePermissionWatcher.h"
#include "DeleteRoomPermissionWatcher.h"
#include "DeleteTextMessagePermissionWatcher.h"
#include "DownloadAttachmentPermissionWatcher.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "ModeratePublicRoomPermissionWatcher.h"
#include "MoveAttachmentToAnotherTextMessagePermissionWatcher.h"
#include "ReadRoomContentPermissionWatcher.h"
#include "RemoveUserFromPublicRoomPermissionWatcher.h"
#include "RenameOrDeleteAttachmentPermissionWatcher.h"
#include "SearchUserPermissionWatcher.h"
#include "SetIssuePropertyPermissionWatcher.h"
#include "SetPublicRoomModeratorPermissionWatcher.h"
#include "SetRoomPinnedOrArchivedOrMutedPermissionWatcher.h"
#include "SetUserAdminRolePermissionWatcher.h"
#include "SetUserPasswordPermissionWatcher.h"
#include "SetUserStatusPermissionWatcher.h"
#include "ShareScreenPermissionWatcher.h"
#include "TextMessageEngine.h"
#include "UpdateTextMessagePermissionWatcher.h"
#include "UpdateUserProfilePermissionWatcher.h"
#include "UploadAttachmentPermissionWatcher.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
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
#include "messages/user_search/SetUserPictureRequest.h"
#include "messages/user_sessions/UserSessionInfosRequest.h"
#include "messages/users/SetUserAdminRoleRequest.h"
#include "messages/users/SetUserPasswordRequest.h"
#include "messages/users/SetUserProfileFieldsRequest.h"
#include "messages/users/SetUserStatusRequest.h"
#include "rooms/UserToRoomRelation.h"
#include "services/ServerClock.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"

#include <QHash>
#include <QtDebug>

namespace network_message_processor_impl {

using namespace client_server_protocol;

namespace {

// What every rule needs to know about the asking side. It is put together for one check and owns
// nothing; the engine must outlive the check.
struct Requester
{
    qint64 userId;
    Engine *engine;
};

using Rule = Permission (*)(const Requester &requester, const NetworkMessage &networkMessage);

// A message of the last seconds that its author sends a file for goes with the file, as one new message.
constexpr qint64 kNewTextMessageMarginMillis = 15000;

// Ignores both arguments; they are there so that the open types fit the Rule signature and need no
// special case in the lookup.
Permission granted(const Requester &, const NetworkMessage &)
{
    return Permission::granted();
}

// The watcher built on the message's arguments, in its constructor's order, then the requester; read once.
template <class Watcher, class Message, auto... arguments>
Permission watched(const Requester &requester, const NetworkMessage &networkMessage)
{
    // The cast is unchecked, so Message has to be the class that belongs to the type the rule is
    // registered under. With NetworkMessage itself and no getters nothing is read from the
    // message, which suits watchers that only look at the requester.
    const auto &message = static_cast<const Message &>(networkMessage);
    // For SetPublicRoomModeratorRequest this becomes Watcher(roomId(), targetUserId(),
    // isModerator(), requester's id, engine, nullptr). The watcher is a temporary that ends with
    // the statement; only the Permission, returned by value, leaves the function.
    return Watcher((message.*arguments)()..., requester.userId, requester.engine, nullptr).permission();
}

// The counterpart of watched() for rules that work out their arguments instead of taking them
// straight from getters. The caller gives the watcher's leading arguments; the requester's id, the
// engine and the null are appended here. The number and types of the leading arguments select the
// constructor, so typingState() with two and createTextMessage() with three can ask the same
// watcher.
template <class Watcher, class... Arguments>
Permission decisionOf(const Requester &requester, const Arguments &...arguments)
{
    return Watcher(arguments..., requester.userId, requester.engine, nullptr).permission();
}

// Granted when the user belongs to the room, else the denial that names the missing membership.
Permission membershipOf(const Requester &requester, qint64 userId, qint64 roomId)
{
    // userId need not be the requester: both callers pass the other party of the action, and the
    // requester only lends its engine. The order is user first, then room, in the lookup and in
    // the error text alike.
    const UserToRoomRelation relation =
        requester.engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    if (relation.isNull())
        return Permission::denied(userToRoomRelationNotFoundErrorText(userId, roomId));
    return Permission::granted();
}

// Showing oneself as typing takes the same right as writing: who may not create a message in the
// room may not announce one there either.
Permission typingState(const Requester &requester, const NetworkMessage &networkMessage)
{
    const auto &message = static_cast<const TypingStateBroadcast &>(networkMessage);
    // The false stands where createTextMessage() passes inDiscussion, so typing is judged by the
    // right to write in the main thread. No message type is given, as none is known yet.
    return decisionOf<CreateTextMessagePermissionWatcher>(requester, message.roomId(), false);
}

// Written out by hand because the list of all statuses does not come from a getter of the message,
// which is all that a TORVEX_WATCHED row can pass on.
Permission setUserStatus(const Requester &requester, const NetworkMessage &networkMessage)
{
    const auto &message = static_cast<const SetUserStatusRequest &>(networkMessage);
    return decisionOf<SetUserStatusPermissionWatcher>(requester, message.userId(), UserStatus::allValues(),
                                                      message.userStatus());
}

// A callee who is no member of the room could be rung through it.
Permission startCall(const Requester &requester, const NetworkMessage &networkMessage)
{
    const auto &message = static_cast<const StartCallRequest &>(networkMessage);
    // The requester's own right comes first and its denial is returned unchanged, so the client
    // sees that reason and the callee's membership is not looked up at all.
    const Permission canCall = decisionOf<CanCallPermissionWatcher>(requester, message.roomId());
    if (!canCall.isGranted())
        return canCall;
    // Both ids come from the client, so the callee is checked against the very room that the
    // requester was just checked for.
    return membershipOf(requester, message.calleeUserId(), message.roomId());
}

// Asks the publisher of a room's screen for a key frame: for members, of a publisher in that room.
Permission keyFrameForScreenSharing(const Requester &requester, const NetworkMessage &networkMessage)
{
    const auto &message = static_cast<const KeyFrameForScreenSharingRequiredRequest &>(networkMessage);
    // Reading the room's content is the requester's half of the rule. It is settled before the
    // publisher is looked up, so someone who may not read the room learns nothing about who
    // belongs to it.
    const Permission canRead = decisionOf<ReadRoomContentPermissionWatcher>(requester, message.roomId());
    if (!canRead.isGranted())
        return canRead;
    // The publisher's id is supplied by the client; a user outside the room is denied with the
    // missing membership as the reason.
    return membershipOf(requester, message.screenPublisherUserId(), message.roomId());
}

// Reactions are content of the room: they need its right to react where the message lies.
Permission setTextMessageUserReaction(const Requester &requester, const NetworkMessage &networkMessage)
{
    const auto &message = static_cast<const SetTextMessageUserReactionRequest &>(networkMessage);
    // The room and the thread are taken from the stored message, so the client cannot choose the
    // room whose permissions are applied.
    const TextMessage textMessage =
        requester.engine->textMessageEngine()->findTextMessageByTextMessageId(message.textMessageId());
    // Has to come before the room is used: without a message there is no room to read permissions
    // for.
    if (textMessage.isNull())
        return Permission::denied(textMessageNotFoundErrorText(message.textMessageId()));
    // Takes the combined permissions of this user in this room directly, without building a
    // watcher, as one flag of them is all that is needed.
    const RoomPermissions permissions =
        PermissionWatcher::effectiveRoomPermissions(requester.userId, textMessage.roomId(), requester.engine);
    // Main thread and discussion have separate rights: a user may be allowed to react to a
    // top-level message and still be denied on a reply below it.
    const PermissionState state = textMessage.isInDiscussion()
                                      ? permissions.m_canReactToTextMessagesWithEmojiInDiscussion
                                      : permissions.m_canReactToTextMessagesWithEmojiInMainThread;
    // Any state other than Granted denies. The denial carries no text of its own.
    return Permission(state == PermissionState::Granted, QString());
}

// Another user's sessions are shown to active administrators only.
Permission userSessionInfos(const Requester &requester, const NetworkMessage &networkMessage)
{
    const auto &message = static_cast<const UserSessionInfosRequest &>(networkMessage);
    // One's own sessions need no role, so this case is settled without a user lookup.
    if (message.userId() == requester.userId)
        return Permission::granted();
    // Looks up the requester, not the user whose sessions are asked for: the role of the one who
    // asks decides.
    const User user = requester.engine->userEngine()->findUserByUserId(requester.userId);
    return Permission(PermissionWatcher::isActiveAdministrator(user), QString());
}

// Up to three conditions, all of which must hold: a valid parent for a reply, the right to attach
// a file for an empty text, and the right to write. The first that fails gives the reason for the
// denial.
Permission createTextMessage(const Requester &requester, const NetworkMessage &networkMessage)
{
    const auto &message = static_cast<const CreateTextMessageRequest &>(networkMessage);
    // Whether the message is a reply follows from the parent id alone. The result decides if a
    // parent is looked up and which thread's rights are asked for below.
    const bool inDiscussion = TextMessage::isInDiscussion(message.parentTextMessageId());
    // A reply goes under a top-level message of its own room: else it would be shown where its sender may not
    // write, or under nothing.
    if (inDiscussion) {
        const TextMessage parent =
            requester.engine->textMessageEngine()->findTextMessageByTextMessageId(message.parentTextMessageId());
        // Checked on its own before the comparison of rooms, so that a missing parent is reported
        // as not found and not as a parent in the wrong place.
        if (parent.isNull())
            return Permission::denied(textMessageNotFoundErrorText(message.parentTextMessageId()));
        // For a reply in room 3, a top-level parent of room 3 passes, one of room 4 is denied, and
        // so is a parent in room 3 that is itself a reply. Discussions therefore stay one level
        // deep.
        if (parent.roomId() != message.roomId() || parent.isInDiscussion())
            return Permission::denied(
                QStringLiteral("Parent text message must be a top-level message of the same room."));
    }
    // An empty text is treated as the carrier of a file still to come. A user who may write but
    // not attach can send "hello" but not an empty message.
    if (message.text().isEmpty()) {
        const Permission withFile =
            decisionOf<CreateAttachmentWithNewTextMessagePermissionWatcher>(requester, message.roomId(), inDiscussion);
        if (!withFile.isGranted())
            return withFile;
    }
    // Asked for empty messages too: the right to attach does not replace the right to write. The
    // type goes along, so that the watcher can take it into account.
    return decisionOf<CreateTextMessagePermissionWatcher>(requester, message.roomId(), inDiscussion,
                                                          message.textMessageType());
}

// Separates a plain edit from an edit that also changes the message's type, because the watcher is
// told about the new type only in the second case.
Permission updateTextMessage(const Requester &requester, const NetworkMessage &networkMessage)
{
    const auto &message = static_cast<const UpdateTextMessageRequest &>(networkMessage);
    const TextMessage textMessage =
        requester.engine->textMessageEngine()->findTextMessageByTextMessageId(message.textMessageId());
    // Comes before the comparison of types, which would mean nothing for a message that was not
    // found.
    if (textMessage.isNull())
        return Permission::denied(textMessageNotFoundErrorText(message.textMessageId()));
    // The request carries a type in either case, so only the comparison with the stored one shows
    // whether it is a change. For a stored type A, a request with A is a plain edit and one with B
    // asks for the change to B.
    if (textMessage.textMessageType() == message.textMessageType())
        return decisionOf<UpdateTextMessagePermissionWatcher>(requester, message.textMessageId());
    return decisionOf<UpdateTextMessagePermissionWatcher>(
        requester, message.textMessageId(), std::optional<TextMessageType>(message.textMessageType()));
}

// Decides on the message the file will belong to: with id -1 the requester's last one in the room. Only the
// requester's own message, empty or just sent, counts as sent with the file; any other is an existing message.
Permission createAttachment(const Requester &requester, const NetworkMessage &networkMessage)
{
    const auto &message = static_cast<const CreateAttachmentRequest &>(networkMessage);
    TextMessageEngine *const textMessages = requester.engine->textMessageEngine();
    // The room of the request serves only the lookup for -1. With a real id it is not consulted,
    // and everything below goes by the room of the stored message.
    const TextMessage textMessage =
        message.textMessageId() == -1
            ? textMessages->lastTextMessageByUserIdAndRoomId(requester.userId, message.roomId())
            : textMessages->findTextMessageByTextMessageId(message.textMessageId());
    // Also the outcome for -1 when the requester has no message in the room; the text then names
    // the id as sent, -1.
    if (textMessage.isNull())
        return Permission::denied(textMessageNotFoundErrorText(message.textMessageId()));
    // The margin is inclusive: a message created at 100000 is new up to 115000 and no longer at
    // 115001. An empty one counts as new whatever its age, since its file may take long to follow.
    const bool isNew = textMessage.text().isEmpty() ||
                       ServerClock::utcMillis() - textMessage.createdUtcMillis() <= kNewTextMessageMarginMillis;
    // Both conditions are needed. Another user's message, even one sent a second ago, takes the
    // path for existing messages, as does the requester's own once it has text and is past the
    // margin.
    if (textMessage.userId() == requester.userId && isNew)
        return decisionOf<CreateAttachmentWithNewTextMessagePermissionWatcher>(requester, textMessage.roomId(),
                                                                               textMessage.isInDiscussion());
    // Passes the id of the message that was found, not the one from the request, which may be -1.
    return decisionOf<CreateAttachmentForExistingTextMessagePermissionWatcher>(requester,
                                                                              textMessage.textMessageId());
}

using Type = NetworkMessageType;

// Types that need nothing beyond a session: their handlers read only what the requester may see, or act on
// the requester alone.
constexpr Type::Value kGrantedTypes[] = {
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

// Types that share one rule, the administrator check. It reads nothing from the message, so the
// answer depends on the requester alone; a type whose answer depends on its target or on its
// content needs a row in kRuleRows instead.
constexpr Type::Value kAdministrationTypes[] = {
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

// Ties one message type to its rule. The rule is a bare function pointer, so an instance of
// watched() and a hand-written function fit equally well.
struct RuleRow
{
    Type::Value type;
    Rule rule;
};

// The message class of each row is the one its type names: the processor hands over no other.
#define TORVEX_WATCHED(Message, Watcher, ...) {Type::Message, &watched<Watcher, Message, __VA_ARGS__>}

// Types whose answer depends on what the message refers to, or that have a watcher of their own.
// The getters of a row must follow the order of the watcher's constructor, which differs between
// watchers: the moderator row gives room then user, the rows for adding and removing users give
// user then room. Swapped ids may still compile and would ask about the wrong objects. Two rows
// are written without the macro because they pass no getter, and the macro would leave a dangling
// comma. The order of the rows has no meaning.
const RuleRow kRuleRows[] = {
    // Changes of an attachment's file: its owner's, its room's moderators' and administrators'.
    TORVEX_WATCHED(AppendAttachmentChunkRequest, UploadAttachmentPermissionWatcher,
                   &AppendAttachmentChunkRequest::attachmentId),
    TORVEX_WATCHED(UpdateAttachmentStateRequest, UploadAttachmentPermissionWatcher,
                   &UpdateAttachmentStateRequest::attachmentId),
    TORVEX_WATCHED(SetAttachmentFileChecksumRequest, UploadAttachmentPermissionWatcher,
                   &SetAttachmentFileChecksumRequest::attachmentId),
    TORVEX_WATCHED(SetAttachmentThumbnailRequest, UploadAttachmentPermissionWatcher,
                   &SetAttachmentThumbnailRequest::attachmentId),
    // Reads of a room's files and content, and the relayed progress of a file: its members'.
    TORVEX_WATCHED(AttachmentChunkRequest, DownloadAttachmentPermissionWatcher, &AttachmentChunkRequest::attachmentId),
    TORVEX_WATCHED(AttachmentThumbnailRequest, DownloadAttachmentPermissionWatcher,
                   &AttachmentThumbnailRequest::attachmentId),
    TORVEX_WATCHED(AttachmentsRequest, DownloadAttachmentPermissionWatcher, &AttachmentsRequest::attachmentIds),
    TORVEX_WATCHED(AttachmentChecksumCalculationProgressBroadcast, DownloadAttachmentPermissionWatcher,
                   &AttachmentChecksumCalculationProgressBroadcast::attachmentId),
    TORVEX_WATCHED(AttachmentPagesRequest, ReadRoomContentPermissionWatcher, &AttachmentPagesRequest::roomId),
    // The end of a screen sharing reaches the room's members: only one of them may announce it.
    TORVEX_WATCHED(NotifyScreenSharingFinishedCommand, ReadRoomContentPermissionWatcher,
                   &NotifyScreenSharingFinishedCommand::roomId),
    TORVEX_WATCHED(LatestTextMessagesInRoomRequest, ReadRoomContentPermissionWatcher,
                   &LatestTextMessagesInRoomRequest::roomId),
    TORVEX_WATCHED(TextMessagesInRoomRequest, ReadRoomContentPermissionWatcher, &TextMessagesInRoomRequest::roomId),
    TORVEX_WATCHED(TextMessagePagesRequest, ReadRoomContentPermissionWatcher, &TextMessagePagesRequest::roomId),
    TORVEX_WATCHED(TextMessageIdToLastModifiedRequest, ReadRoomContentPermissionWatcher,
                   &TextMessageIdToLastModifiedRequest::roomId),
    TORVEX_WATCHED(AttachmentIdToLastModifiedRequest, ReadRoomContentPermissionWatcher,
                   &AttachmentIdToLastModifiedRequest::roomId),
    TORVEX_WATCHED(RenameAttachmentRequest, RenameOrDeleteAttachmentPermissionWatcher,
                   &RenameAttachmentRequest::attachmentId),
    TORVEX_WATCHED(DeleteAttachmentRequest, RenameOrDeleteAttachmentPermissionWatcher,
                   &DeleteAttachmentRequest::attachmentId),
    TORVEX_WATCHED(MoveAttachmentToAnotherTextMessageRequest, MoveAttachmentToAnotherTextMessagePermissionWatcher,
                   &MoveAttachmentToAnotherTextMessageRequest::attachmentIdToBeMoved,
                   &MoveAttachmentToAnotherTextMessageRequest::textMessageIdToMoveInto),
    TORVEX_WATCHED(RenamePublicRoomRequest, ModeratePublicRoomPermissionWatcher, &RenamePublicRoomRequest::roomId),
    TORVEX_WATCHED(SetSpecificRoomPermissionsRequest, ModeratePublicRoomPermissionWatcher,
                   &SetSpecificRoomPermissionsRequest::roomId),
    TORVEX_WATCHED(SetPersonalRoomPermissionsRequest, ModeratePublicRoomPermissionWatcher,
                   &SetPersonalRoomPermissionsRequest::roomId),
    TORVEX_WATCHED(SetAutoAddNewUsersToRoomRequest, ModeratePublicRoomPermissionWatcher,
                   &SetAutoAddNewUsersToRoomRequest::roomId),
    TORVEX_WATCHED(SetCanUsersSelfAddToRoomRequest, ModeratePublicRoomPermissionWatcher,
                   &SetCanUsersSelfAddToRoomRequest::roomId),
    TORVEX_WATCHED(SetCanUsersSelfRemoveFromRoomRequest, ModeratePublicRoomPermissionWatcher,
                   &SetCanUsersSelfRemoveFromRoomRequest::roomId),
    TORVEX_WATCHED(DeleteRoomRequest, DeleteRoomPermissionWatcher, &DeleteRoomRequest::roomId),
    TORVEX_WATCHED(ClearChatHistoryRequest, DeleteRoomPermissionWatcher, &ClearChatHistoryRequest::roomId),
    TORVEX_WATCHED(SetRoomArchivedRequest, SetRoomPinnedOrArchivedOrMutedPermissionWatcher,
                   &SetRoomArchivedRequest::roomId),
    TORVEX_WATCHED(SetRoomPinnedRequest, SetRoomPinnedOrArchivedOrMutedPermissionWatcher,
                   &SetRoomPinnedRequest::roomId),
    TORVEX_WATCHED(SetRoomNotificationsMutedRequest, SetRoomPinnedOrArchivedOrMutedPermissionWatcher,
                   &SetRoomNotificationsMutedRequest::roomId),
    TORVEX_WATCHED(SetPublicRoomModeratorRequest, SetPublicRoomModeratorPermissionWatcher,
                   &SetPublicRoomModeratorRequest::roomId, &SetPublicRoomModeratorRequest::targetUserId,
                   &SetPublicRoomModeratorRequest::isModerator),
    {Type::CreatePublicRoomRequest, &watched<CreatePublicRoomPermissionWatcher, NetworkMessage>},
    TORVEX_WATCHED(ClonePublicRoomRequest, ClonePublicRoomPermissionWatcher, &ClonePublicRoomRequest::roomIdToBeCloned),
    TORVEX_WATCHED(CreatePrivateRoomRequest, CreatePrivateRoomPermissionWatcher, &CreatePrivateRoomRequest::userId),
    TORVEX_WATCHED(AddUserToPublicRoomRequest, AddUserToPublicRoomPermissionWatcher,
                   &AddUserToPublicRoomRequest::userId, &AddUserToPublicRoomRequest::roomId),
    TORVEX_WATCHED(AddUserToPublicRoomsRequest, AddUserToPublicRoomsPermissionWatcher,
                   &AddUserToPublicRoomsRequest::userId, &AddUserToPublicRoomsRequest::roomIds),
    TORVEX_WATCHED(RemoveUserFromPublicRoomRequest, RemoveUserFromPublicRoomPermissionWatcher,
                   &RemoveUserFromPublicRoomRequest::userId, &RemoveUserFromPublicRoomRequest::roomId),
    TORVEX_WATCHED(SetIssueAssigneesRequest, SetIssuePropertyPermissionWatcher,
                   &SetIssueAssigneesRequest::textMessageId),
    TORVEX_WATCHED(SetTextMessagePriorityRequest, SetIssuePropertyPermissionWatcher,
                   &SetTextMessagePriorityRequest::textMessageId),
    TORVEX_WATCHED(SetIssueTypeRequest, SetIssuePropertyPermissionWatcher, &SetIssueTypeRequest::textMessageId),
    TORVEX_WATCHED(SetIssueStatusRequest, SetIssuePropertyPermissionWatcher, &SetIssueStatusRequest::textMessageId),
    TORVEX_WATCHED(DeleteTextMessageRequest, DeleteTextMessagePermissionWatcher,
                   &DeleteTextMessageRequest::textMessageId),
    TORVEX_WATCHED(SetMeetingDateTimeDurationRequest, UpdateTextMessagePermissionWatcher,
                   &SetMeetingDateTimeDurationRequest::textMessageId),
    // Always a change of type, even to the type the message has.
    TORVEX_WATCHED(SetTextMessageTypeRequest, UpdateTextMessagePermissionWatcher,
                   &SetTextMessageTypeRequest::textMessageId, &SetTextMessageTypeRequest::textMessageType),
    TORVEX_WATCHED(SetUserProfileFieldsRequest, UpdateUserProfilePermissionWatcher,
                   &SetUserProfileFieldsRequest::userId),
    TORVEX_WATCHED(SetUserPictureRequest, UpdateUserProfilePermissionWatcher, &SetUserPictureRequest::userId),
    TORVEX_WATCHED(SetUserAdminRoleRequest, SetUserAdminRolePermissionWatcher, &SetUserAdminRoleRequest::userId,
                   &SetUserAdminRoleRequest::isAdmin),
    TORVEX_WATCHED(SetUserPasswordRequest, SetUserPasswordPermissionWatcher, &SetUserPasswordRequest::userId),
    TORVEX_WATCHED(RenewWebApiAccessTokenRequest, CanRenewWebApiAccessTokenPermissionWatcher,
                   &RenewWebApiAccessTokenRequest::targetUserId),
    {Type::SearchUserRequest, &watched<SearchUserPermissionWatcher, NetworkMessage>},
    TORVEX_WATCHED(SendNudgeRequest, CanSendNudgePermissionWatcher, &SendNudgeRequest::roomId),
    TORVEX_WATCHED(SendScreenVideoFrameRequest, ShareScreenPermissionWatcher, &SendScreenVideoFrameRequest::roomId),
    {Type::SetUserStatusRequest, &setUserStatus},
    {Type::TypingStateBroadcast, &typingState},
    {Type::StartCallRequest, &startCall},
    {Type::KeyFrameForScreenSharingRequiredRequest, &keyFrameForScreenSharing},
    {Type::SetTextMessageUserReactionRequest, &setTextMessageUserReaction},
    {Type::UserSessionInfosRequest, &userSessionInfos},
    {Type::CreateTextMessageRequest, &createTextMessage},
    {Type::UpdateTextMessageRequest, &updateTextMessage},
    {Type::CreateAttachmentRequest, &createAttachment},
};

#undef TORVEX_WATCHED

// The one table behind both checkPermission() and hasRule(), so the two cannot disagree about
// which types are known.
const QHash<qint16, Rule> &rules()
{
    // Built by the first call and not changed afterwards. C++ runs the initialisation of a local
    // static once, even if several threads arrive together, so later calls only read.
    static const QHash<qint16, Rule> table = [] {
        QHash<qint16, Rule> rules;
        // insert() replaces an existing entry, so the order of the three loops counts: for a type
        // listed twice, the administrator rule would win over the open one, and a row of its own
        // over both.
        for (const Type::Value type : kGrantedTypes)
            rules.insert(type, &granted);
        for (const Type::Value type : kAdministrationTypes)
            rules.insert(type, &watched<AdminActionPermissionWatcher, NetworkMessage>);
        for (const RuleRow &row : kRuleRows)
            rules.insert(row.type, row.rule);
        return rules;
    }();
    // Returned by reference, so a lookup for each message costs no copy of the table.
    return table;
}

} // namespace

// Stores just the user id and a borrowed engine, while the rules are shared by all checkers. That
// makes it cheap enough for the processor to build one for every message.
PermissionChecker::PermissionChecker(qint64 userId, Engine *engine)
    : m_userId(userId)
    , m_engine(engine)
{
}

// Does not test that the message's class fits its type; the rules rely on that when they cast.
Permission PermissionChecker::checkPermission(const NetworkMessage &networkMessage) const
{
    // value() gives a null pointer for a type that is not in the table, which the next line tells
    // apart from a real rule.
    const Rule rule = rules().value(networkMessage.type().value());
    if (rule)
        return rule(Requester{m_userId, m_engine}, networkMessage);
    // Unknown types are denied by default. A new message type therefore has to be entered in one
    // of the three tables before clients can use it, however complete its handler is.
    const QString text = QStringLiteral("Unexpected NetworkMessage: ") + networkMessage.toString();
    qWarning().noquote() << text;
    // Only the returned reason has the prefix; the log line above goes without it. The processor
    // logs this denial once more, together with the user's name.
    return Permission(false, QStringLiteral("PermissionManager: ") + text);
}

// Tells whether a type is known here, not whether it would be granted. It needs no message, user
// or engine, so the coverage of the tables can be tested type by type.
bool PermissionChecker::hasRule(NetworkMessageType type)
{
    return rules().contains(type.value());
}

} // namespace network_message_processor_impl
