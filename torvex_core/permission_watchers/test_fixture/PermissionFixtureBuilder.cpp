/*
 * Builds users, rooms, memberships, messages and attachments from a few ids and options, fills the
 * rest with fixed or id-derived values, and hands them to the matching sub-engines. The create
 * calls return the builder so that they can be chained, and their order matters: an attachment
 * reads its message back from the engine, so the message must come first. The later setters for
 * users and rooms read the stored object, copy it with the wanted part changed and write it back
 * with a later modification time.
 */
#include "PermissionFixtureBuilder.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "attachments/Attachment.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"

namespace {

// Users and rooms get this as both creation and modification time. It equals the default time of a
// text message, so a message is as old as its author and room unless a test sets its time.
constexpr qint64 kCreatedUtcMillis = 1000;
// No one logs in: any text that is no verifier of a password.
const QString kPasswordHash = QStringLiteral("-");

// Shared by member and setMembership, so that a membership is made of the same two options whether
// it is created or replaced.
UserToRoomRelationProperties relationProperties(const PermissionFixtureBuilder::MemberOptions &options)
{
    UserToRoomRelationProperties properties;
    properties.m_isModerator = options.isModerator;
    properties.m_personalRoomPermissions = options.personalRoomPermissions;
    return properties;
}

} // namespace

PermissionFixtureBuilder::PermissionFixtureBuilder(Engine &engine)
    : m_engine(engine)
{
}

PermissionFixtureBuilder &PermissionFixtureBuilder::user(qint64 userId)
{
    return user(userId, UserOptions());
}

PermissionFixtureBuilder &PermissionFixtureBuilder::user(qint64 userId, const UserOptions &options)
{
    UserProperties properties;
    properties.m_nickname = options.nickname;
    properties.m_personalGlobalPermissions = options.personalGlobalPermissions;
    properties.m_isUserForcedToChangeItsPassword = options.isUserForcedToChangeItsPassword;
    // The user name comes from the id, so distinct ids give distinct names: 7 becomes user7.
    m_engine.userEngine()->createUser(User(userId, QStringLiteral("user%1").arg(userId), kPasswordHash, options.status,
                                           options.isAdmin, properties, kCreatedUtcMillis, kCreatedUtcMillis));
    return *this;
}

PermissionFixtureBuilder &PermissionFixtureBuilder::administrator(qint64 userId, UserStatus status)
{
    // Apart from the role and the status the defaults of UserOptions stay, so an administrator
    // gets no personal permissions chosen by the test.
    UserOptions options;
    options.status = status;
    options.isAdmin = true;
    return user(userId, options);
}

PermissionFixtureBuilder &PermissionFixtureBuilder::room(qint64 roomId, RoomType roomType,
                                                         const QList<qint64> &memberUserIds,
                                                         const RoomPermissions &specificRoomPermissions)
{
    RoomProperties properties;
    properties.m_specificRoomPermissions = specificRoomPermissions;
    UserToRoomRelationSet relations;
    for (const qint64 userId : memberUserIds)
        relations.insert(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    // The members are handed over together with the room. They have default properties, so someone
    // who is to be a moderator from the start is left out of the list and added by moderator,
    // which creates a relation of its own.
    m_engine.roomEngine()->createRoom(Room(roomId, roomType, QStringLiteral("room%1").arg(roomId), properties,
                                           kCreatedUtcMillis, kCreatedUtcMillis),
                                      relations);
    return *this;
}

PermissionFixtureBuilder &PermissionFixtureBuilder::publicRoom(qint64 roomId, const QList<qint64> &memberUserIds,
                                                               const RoomPermissions &specificRoomPermissions)
{
    return room(roomId, RoomType::Public, memberUserIds, specificRoomPermissions);
}

PermissionFixtureBuilder &PermissionFixtureBuilder::privateRoom(qint64 roomId, qint64 userId, qint64 otherUserId)
{
    // Takes exactly two members, and the omitted last argument gives the room default-constructed
    // specific permissions.
    return room(roomId, RoomType::Private, {userId, otherUserId});
}

PermissionFixtureBuilder &PermissionFixtureBuilder::member(qint64 userId, qint64 roomId)
{
    return member(userId, roomId, MemberOptions());
}

PermissionFixtureBuilder &PermissionFixtureBuilder::member(qint64 userId, qint64 roomId, const MemberOptions &options)
{
    // This creates a relation; for a user who is a member already, setMembership is the call that
    // changes it.
    m_engine.userToRoomRelationEngine()->createUserToRoomRelation(
        UserToRoomRelation(userId, roomId, relationProperties(options)));
    return *this;
}

PermissionFixtureBuilder &PermissionFixtureBuilder::moderator(qint64 userId, qint64 roomId)
{
    MemberOptions options;
    options.isModerator = true;
    return member(userId, roomId, options);
}

PermissionFixtureBuilder &PermissionFixtureBuilder::textMessage(qint64 textMessageId, qint64 userId, qint64 roomId)
{
    return textMessage(textMessageId, userId, roomId, TextMessageOptions());
}

PermissionFixtureBuilder &PermissionFixtureBuilder::textMessage(qint64 textMessageId, qint64 userId, qint64 roomId,
                                                                const TextMessageOptions &options)
{
    TextMessageProperties properties;
    properties.m_issueAssignees = options.issueAssignees;
    // Only an unset text is replaced: message 12 without one reads message12. The chosen time
    // serves as both creation and modification time, so a test of a time limit needs to set just
    // one value.
    m_engine.textMessageEngine()->createTextMessage(
        TextMessage(textMessageId, userId, roomId, options.parentTextMessageId, options.textMessageType,
                    TextMarkupType::TextPlain, options.text.value_or(QStringLiteral("message%1").arg(textMessageId)),
                    properties, options.createdUtcMillis, options.createdUtcMillis));
    return *this;
}

PermissionFixtureBuilder &PermissionFixtureBuilder::attachment(qint64 attachmentId, qint64 textMessageId)
{
    // The room and both times are taken from the stored message, so the attachment cannot disagree
    // with it about the room.
    const TextMessage message = m_engine.textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    m_engine.attachmentEngine()->createAttachment(
        Attachment(attachmentId, textMessageId, message.roomId(), AttachmentState::ReadyForDownloadFromServerToClient,
                   QStringLiteral("file%1.txt").arg(attachmentId), 1, QByteArray(20, '\0'), AttachmentProperties(),
                   message.createdUtcMillis(), message.createdUtcMillis()));
    return *this;
}

PermissionFixtureBuilder &PermissionFixtureBuilder::basicGlobalPermissions(const GlobalPermissions &permissions)
{
    // Needs no id and reads nothing stored, so unlike attachment it has no required place in the
    // chain. The same holds for the two room sets below.
    m_engine.serverPropertyEngine()->setBasicGlobalPermissions(permissions);
    return *this;
}

PermissionFixtureBuilder &PermissionFixtureBuilder::basicPublicRoomPermissions(const RoomPermissions &permissions)
{
    m_engine.serverPropertyEngine()->setBasicPublicRoomPermissions(permissions);
    return *this;
}

PermissionFixtureBuilder &PermissionFixtureBuilder::basicPrivateRoomPermissions(const RoomPermissions &permissions)
{
    m_engine.serverPropertyEngine()->setBasicPrivateRoomPermissions(permissions);
    return *this;
}

void PermissionFixtureBuilder::setUserStatus(qint64 userId, UserStatus status)
{
    // The update takes a whole User, so every other field is carried over from the stored one. The
    // modification time rises by one with each change: 1000 after creation, 1001 after the first
    // change, 1002 after the second.
    const User old = m_engine.userEngine()->findUserByUserId(userId);
    m_engine.userEngine()->updateUser(User(old.userId(), old.userName(), old.passwordHash(), status, old.isAdmin(),
                                           old.properties(), old.createdUtcMillis(), old.lastModifiedUtcMillis() + 1));
}

void PermissionFixtureBuilder::setPersonalGlobalPermissions(qint64 userId, const GlobalPermissions &permissions)
{
    const User old = m_engine.userEngine()->findUserByUserId(userId);
    // Starts from a copy of the stored properties, so that the nickname and the forced password
    // change survive.
    UserProperties properties = old.properties();
    properties.m_personalGlobalPermissions = permissions;
    m_engine.userEngine()->updateUser(User(old.userId(), old.userName(), old.passwordHash(), old.status(),
                                           old.isAdmin(), properties, old.createdUtcMillis(),
                                           old.lastModifiedUtcMillis() + 1));
}

void PermissionFixtureBuilder::setMembership(qint64 userId, qint64 roomId, const MemberOptions &options)
{
    // Replaces the properties as a whole without reading the old ones: options that set only
    // isModerator put the personal room permissions back to their default.
    m_engine.userToRoomRelationEngine()->updateUserToRoomRelation(
        UserToRoomRelation(userId, roomId, relationProperties(options)));
}

void PermissionFixtureBuilder::setSpecificRoomPermissions(qint64 roomId, const RoomPermissions &permissions)
{
    // Capturing by reference works because updateRoomProperties calls the function before it
    // returns and does not keep it.
    updateRoomProperties(roomId,
                         [&](RoomProperties &properties) { properties.m_specificRoomPermissions = permissions; });
}

void PermissionFixtureBuilder::setSelfMembership(qint64 roomId, bool canUserSelfAdd, bool canUserSelfRemove)
{
    // Both flags are written each time, so a test that changes one must pass the present value of
    // the other.
    updateRoomProperties(roomId, [&](RoomProperties &properties) {
        properties.m_canUserSelfAddToThisRoom = canUserSelfAdd;
        properties.m_canUserSelfRemoveFromThisRoom = canUserSelfRemove;
    });
}

// The function edits a copy of the stored properties, not a fresh object, so changes add up:
// setSelfMembership after setSpecificRoomPermissions leaves those permissions in place.
void PermissionFixtureBuilder::updateRoomProperties(qint64 roomId, const std::function<void(RoomProperties &)> &change)
{
    const Room old = m_engine.roomEngine()->findRoomByRoomId(roomId);
    RoomProperties properties = old.properties();
    change(properties);
    m_engine.roomEngine()->updateRoom(Room(old.roomId(), old.roomType(), old.roomName(), properties,
                                           old.createdUtcMillis(), old.lastModifiedUtcMillis() + 1));
}

void PermissionFixtureBuilder::removeMember(qint64 userId, qint64 roomId)
{
    // Works alike for members given to room and those added by member, since both are stored as
    // relations of a user to a room.
    m_engine.userToRoomRelationEngine()->deleteUserToRoomRelation(userId, roomId);
}
