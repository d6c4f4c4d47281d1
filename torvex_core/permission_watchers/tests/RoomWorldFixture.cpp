/*
 * Builds the world that the room and message tables decide in, and defines the one parameterised
 * test that runs their rows. The constructor runs anew for every test and describes the shared
 * users, rooms, messages and attachments to the builder. The deny helpers touch no world
 * themselves: they return closures, which a row carries until the test body applies them to the
 * builder, after the constructor and before the watcher is decided.
 */
#include "RoomWorldFixture.h"

namespace {

// Starts from a full grant, so the listed keys are the only ones Denied and an empty list denies
// nothing. A row's refusal can then be put down to the keys it names.
RoomPermissions allGrantedExcept(std::initializer_list<PermissionState RoomPermissions::*> keys)
{
    RoomPermissions permissions = RoomPermissions::allGranted();
    for (const auto key : keys)
        permissions.*key = PermissionState::Denied;
    return permissions;
}

} // namespace

QString noRelation(qint64 userId, qint64 roomId)
{
    return QStringLiteral("UserToRoomRelation not found by userId=%1 and roomId=%2.").arg(userId).arg(roomId);
}

WorldChange denyInPublicRooms(std::initializer_list<PermissionState RoomPermissions::*> keys)
{
    const RoomPermissions permissions = allGrantedExcept(keys);
    // Captures the set by value: the closure runs in a test body, long after this call and its
    // initializer list have ended.
    return [=](PermissionFixtureBuilder &data) { data.basicPublicRoomPermissions(permissions); };
}

WorldChange denyInPrivateRooms(std::initializer_list<PermissionState RoomPermissions::*> keys)
{
    const RoomPermissions permissions = allGrantedExcept(keys);
    return [=](PermissionFixtureBuilder &data) { data.basicPrivateRoomPermissions(permissions); };
}

WorldChange denyToMember(qint64 userId, qint64 roomId, std::initializer_list<PermissionState RoomPermissions::*> keys)
{
    // Unlike the basic sets, this one doesn't start from a full grant: keys that aren't listed
    // keep the defaults of MemberOptions.
    PermissionFixtureBuilder::MemberOptions options;
    for (const auto key : keys)
        options.personalRoomPermissions.*key = PermissionState::Denied;
    return [=](PermissionFixtureBuilder &data) { data.setMembership(userId, roomId, options); };
}

WorldChange denyGlobally(PermissionState GlobalPermissions::*key)
{
    // Repeats the constructor's full grant but for one key, because the builder is handed a whole
    // set and not a single right.
    GlobalPermissions permissions = GlobalPermissions::allGranted();
    permissions.*key = PermissionState::Denied;
    return [=](PermissionFixtureBuilder &data) { data.basicGlobalPermissions(permissions); };
}

RoomWorldFixture::RoomWorldFixture()
{
    PermissionFixtureBuilder::UserOptions suspended;
    suspended.status = UserStatus::Suspended;
    data()
        .administrator(kAdministrator)
        .administrator(kSuspendedAdministrator, UserStatus::Suspended)
        .user(kModerator)
        .user(kMember)
        .user(kOtherMember)
        .user(kStranger)
        .user(kSuspendedMember, suspended)
        .user(kSecondModerator)
        .basicGlobalPermissions(GlobalPermissions::allGranted())
        .basicPublicRoomPermissions(RoomPermissions::allGranted())
        .basicPrivateRoomPermissions(RoomPermissions::allGranted());
    data()
        .publicRoom(kRoom, {kAdministrator, kSuspendedAdministrator, kMember, kOtherMember, kSuspendedMember})
        .moderator(kModerator, kRoom)
        .publicRoom(kOpenRoom, {kMember})
        .moderator(kModerator, kOpenRoom)
        .moderator(kSecondModerator, kOpenRoom)
        .privateRoom(kPrivateRoom, kMember, kOtherMember)
        .privateRoom(kAdministratorsPrivateRoom, kAdministrator, kMember);
    data().setSelfMembership(kOpenRoom, true, false);
    PermissionFixtureBuilder::TextMessageOptions reply;
    // The parent puts kReply into the discussion under kMessage, so main-thread rights don't
    // govern it.
    reply.parentTextMessageId = kMessage;
    PermissionFixtureBuilder::TextMessageOptions issue;
    issue.textMessageType = TextMessageType::Issue;
    issue.issueAssignees = {kOtherMember};
    data()
        .textMessage(kMessage, kMember, kRoom)
        .textMessage(kReply, kMember, kRoom, reply)
        .textMessage(kIssue, kModerator, kRoom, issue)
        .textMessage(kOtherMembersMessage, kOtherMember, kRoom)
        .textMessage(kPrivateMessage, kMember, kPrivateRoom)
        .attachment(kAttachment, kMessage)
        .attachment(kReplyAttachment, kReply)
        .attachment(kOtherMembersAttachment, kOtherMembersMessage)
        .attachment(kPrivateAttachment, kPrivateMessage);
}

TEST_P(RoomWorldFixture, Decides)
{
    const WorldRow &row = GetParam();
    // Rows without a change hold an empty std::function, and calling that would throw.
    if (row.change)
        row.change(data());
    EXPECT_EQ(decide(row.make, row.criticalLines), row.expected);
}
