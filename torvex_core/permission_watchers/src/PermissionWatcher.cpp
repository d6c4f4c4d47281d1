/*
 * Holds the shared part of the permission rules. An engine event reaches update, which has
 * recompute ask the subclass's determinePermission and announce a decision that differs from the
 * stored one. The rules read entities through the find methods, and rights through the two
 * effective-permission functions, which combine the server's, the room's and the user's sets and
 * then settle what is still undecided. Each call reads the engine again, and the only results kept
 * between calls are the stored decision and the per-thread memo of merged room sets.
 */
#include "PermissionWatcher.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "attachments/Attachment.h"
#include "enums/RoomType.h"
#include "permissions/GlobalPermissionsMerger.h"
#include "permissions/RoomPermissionsMerger.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"

#include <QByteArray>
#include <QDebug>
#include <QHash>

#include <array>

namespace {

using RoomKey = PermissionState RoomPermissions::*;

// This list drives both the memo key and the settling of states. A permission missing here would
// let two different layer triples share one memo entry, and could leave
// applyRoomPermissionDependencies still Inherited.
constexpr std::array<RoomKey, 24> kRoomPermissionKeys = {
    &RoomPermissions::m_canSendTextMessagesInMainThread,
    &RoomPermissions::m_canSendTextMessagesInDiscussion,
    &RoomPermissions::m_canEditOrDeleteOwnTextMessagesInMainThread,
    &RoomPermissions::m_canEditOrDeleteOwnTextMessagesInDiscussion,
    &RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread,
    &RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
    &RoomPermissions::m_canSendFilesIntoRoomInMainThread,
    &RoomPermissions::m_canSendFilesIntoRoomInDiscussion,
    &RoomPermissions::m_canReactToTextMessagesWithEmojiInMainThread,
    &RoomPermissions::m_canReactToTextMessagesWithEmojiInDiscussion,
    &RoomPermissions::m_canChangePropertiesOfUnrelatedIssues,
    &RoomPermissions::m_canRecordMeetings,
    &RoomPermissions::m_canUseIntercom,
    &RoomPermissions::m_canIntercomListen,
    &RoomPermissions::m_canIntercomTalk,
    &RoomPermissions::m_canIntercomWatchVideo,
    &RoomPermissions::m_canIntercomStreamVideo,
    &RoomPermissions::m_canShareScreen,
    &RoomPermissions::m_canSendNudge,
    &RoomPermissions::m_uiCanSeeWhoReadTextMessageInMainThread,
    &RoomPermissions::m_uiCanSeeWhoReadTextMessageInDiscussion,
    &RoomPermissions::m_uiCanSeeRoomSidebar,
    &RoomPermissions::m_canCreateIssues,
    &RoomPermissions::m_canCreateMeetings,
};

// Distinct layer triples are few (most rooms and members keep the defaults), and laying them over each other
// costs more than the engine reads of a decision: each thread keeps the results it has computed. A pure
// function's memo, so no change of the data can make it stale.
constexpr qsizetype kMaxMemorisedLayerTriples = 256;

// Merges the three layers of an ordinary member, looking in the memo first. The result is returned
// by value, so a later clearing of the memo cannot affect a caller.
RoomPermissions layeredMemberPermissions(const RoomPermissions &basic, const RoomPermissions &specific,
                                         const RoomPermissions &personal)
{
    // One byte per state, 3 layers of 24 states, makes 72 bytes. The loops below write every one
    // of them, which is why the array may start uninitialised, and the fixed order makes a byte's
    // position stand for its layer and permission.
    QByteArray key(3 * qsizetype(kRoomPermissionKeys.size()), Qt::Uninitialized);
    char *out = key.data();
    for (const RoomPermissions *const layer : {&basic, &specific, &personal}) {
        for (const RoomKey roomKey : kRoomPermissionKeys)
            *out++ = char((layer->*roomKey).toInt());
    }
    // One memo per thread, so no lock is needed.
    thread_local QHash<QByteArray, RoomPermissions> memo;
    const auto found = memo.constFind(key);
    if (found != memo.constEnd())
        return *found;
    RoomPermissionsMerger merger;
    merger.add(basic, false);
    merger.add(specific, true);
    merger.add(personal, false);
    // Emptied before the insertion, so the size never passes the limit: with 256 entries stored, a
    // new triple drops them all and becomes the only one. The iterator from the lookup is not used
    // after this point.
    if (memo.size() >= kMaxMemorisedLayerTriples)
        memo.clear();
    return *memo.insert(key, merger.merge());
}

PermissionState deniedUnlessGranted(PermissionState state)
{
    return state == PermissionState::Granted ? state : PermissionState(PermissionState::Denied);
}

// Writes through the pointers, so they must point into the set being settled. Only an exact Denied
// triggers it; an Inherited condition leaves the dependants as they are, so states have to be
// resolved beforehand.
void denyWhenDenied(PermissionState condition, std::initializer_list<PermissionState *> dependants)
{
    if (condition != PermissionState::Denied)
        return;
    for (PermissionState *const dependant : dependants)
        *dependant = PermissionState::Denied;
}

} // namespace

// Calling recompute here would not reach the subclass: while the base is being constructed, a
// virtual call runs the base's own determinePermission, which only logs and denies.
PermissionWatcher::PermissionWatcher(qint64 userId, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_userId(userId)
    , m_engine(engine)
{
    // With this watcher as the receiver, Qt drops the connection when it is destroyed, so a
    // watcher read once leaves nothing behind in the engine. Since update is virtual, an override
    // in a subclass is the one called.
    connect(engine, &Engine::engineEvent, this, &PermissionWatcher::update);
}

// Reached when a subclass does not override it; the answer is then a denial, not a grant.
Permission PermissionWatcher::determinePermission() const
{
    qCritical() << "Implement me in subclass";
    return Permission();
}

void PermissionWatcher::update(const EngineEvent &)
{
    recompute();
}

// The stored decision starts as denied without a reason, so a first decision equal to that emits
// nothing.
void PermissionWatcher::recompute()
{
    const Permission permission = determinePermission();
    if (permission == m_permission)
        return;
    // Stored before the signal, so a slot that reads permission() sees the new decision.
    m_permission = permission;
    emit changed();
}

Permission PermissionWatcher::permissionOf(PermissionState state)
{
    return Permission(state == PermissionState::Granted, QString());
}

bool PermissionWatcher::isActiveAdministrator(const User &user)
{
    return !user.isNull() && user.isAdmin() && user.status() == UserStatus::Active;
}

bool PermissionWatcher::isActiveAdministrator() const
{
    return isActiveAdministrator(findUser(m_userId));
}

bool PermissionWatcher::isRoomModerator(qint64 roomId) const
{
    const UserToRoomRelation relation = findRelation(m_userId, roomId);
    if (relation.isNull()) {
        qCritical().noquote() << userToRoomRelationNotFoundErrorText(m_userId, roomId);
        return false;
    }
    return relation.properties().m_isModerator;
}

bool PermissionWatcher::isActiveAdministratorOrRoomModerator(qint64 roomId) const
{
    return isActiveAdministrator() || isRoomModerator(roomId);
}

// The missing user is tested first and reported by id; inactiveReason is used only for a stored
// user whose status is not Active.
Permission PermissionWatcher::activeUserPermission(const User &user, qint64 userId, const QString &inactiveReason)
{
    if (user.isNull())
        return Permission::denied(userNotFoundErrorText(userId));
    if (user.status() != UserStatus::Active)
        return Permission::denied(inactiveReason);
    return Permission::granted();
}

// An author refused by the room's settings gets a denial with an empty reason; the ownership text
// is kept for requesters who did not write the message.
Permission PermissionWatcher::textMessageEditPermission(const TextMessage &textMessage) const
{
    if (isActiveAdministratorOrRoomModerator(textMessage.roomId()))
        return Permission::granted();
    if (textMessage.userId() == m_userId) {
        const RoomPermissions permissions = effectiveRoomPermissions(textMessage.roomId());
        return permissionOf(permissions.canEditOrDeleteOwnTextMessages(textMessage.isInDiscussion()));
    }
    return Permission::denied(QStringLiteral("Requester is not the owner of this text message"));
}

User PermissionWatcher::findUser(qint64 userId) const
{
    return m_engine->userEngine()->findUserByUserId(userId);
}

Room PermissionWatcher::findRoom(qint64 roomId) const
{
    return m_engine->roomEngine()->findRoomByRoomId(roomId);
}

UserToRoomRelation PermissionWatcher::findRelation(qint64 userId, qint64 roomId) const
{
    return m_engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
}

TextMessage PermissionWatcher::findTextMessage(qint64 textMessageId) const
{
    return m_engine->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
}

Attachment PermissionWatcher::findAttachment(qint64 attachmentId) const
{
    return m_engine->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
}

// Administrators get no shortcut here, unlike in the room permissions: their set is merged from
// the same two layers as everyone's.
GlobalPermissions PermissionWatcher::effectiveGlobalPermissions(qint64 userId, Engine *engine)
{
    const User user = engine->userEngine()->findUserByUserId(userId);
    if (user.isNull())
        return GlobalPermissions::allDenied();
    GlobalPermissionsMerger merger;
    merger.add(engine->serverPropertyEngine()->basicGlobalPermissions());
    merger.add(user.properties().m_personalGlobalPermissions);
    GlobalPermissions permissions = merger.merge();
    // Resolved before the dependency rule, which reacts to Denied alone. If changing the password
    // is Inherited and renewing the token Granted, the first becomes Denied here and the rule then
    // denies the second as well.
    for (PermissionState *const state :
         {&permissions.m_canCreatePrivateRoom, &permissions.m_canCreatePublicRoom,
          &permissions.m_canSeeOtherUsersPropertiesPersonalDetails, &permissions.m_canChangePassword,
          &permissions.m_uiCanSeeTaskBoard, &permissions.m_uiCanSeeMeetingBoard,
          &permissions.m_canRenewWebApiAccessToken})
        *state = deniedUnlessGranted(*state);
    // A new token is a new credential: whoever may not change the password may not renew it either.
    denyWhenDenied(permissions.m_canChangePassword, {&permissions.m_canRenewWebApiAccessToken});
    return permissions;
}

// The order of the tests decides which layers count: missing data denies everything, an active
// administrator gets everything, and only an ordinary member of a non-private room has the room's
// own and his personal set looked at.
RoomPermissions PermissionWatcher::effectiveRoomPermissions(qint64 userId, qint64 roomId, Engine *engine)
{
    // The membership first: an administrator outside the room has no rights in it either.
    const UserToRoomRelation relation =
        engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    if (relation.isNull())
        return RoomPermissions::allDenied();
    const User user = engine->userEngine()->findUserByUserId(userId);
    if (user.isNull())
        return RoomPermissions::allDenied();
    const Room room = engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull())
        return RoomPermissions::allDenied();
    // Returned without the dependency rules, as a set with no denied state gives them nothing to
    // do.
    if (isActiveAdministrator(user))
        return RoomPermissions::allGranted();
    ServerPropertyEngine *const serverProperties = engine->serverPropertyEngine();
    // Tested before the moderator flag, so in a private room neither that flag nor the room's own
    // or personal sets change the result.
    if (room.roomType() == RoomType::Private)
        return applyRoomPermissionDependencies(serverProperties->basicPrivateRoomPermissions());
    // A moderator skips the room's restrictions: if the server grants sending and the room denies
    // it, he may still send, while a member without a personal grant may not.
    if (relation.properties().m_isModerator)
        return applyRoomPermissionDependencies(serverProperties->basicPublicRoomPermissions());
    // A room's own set can only restrict; a personal grant can lift that, but not a server-wide denial.
    return applyRoomPermissionDependencies(layeredMemberPermissions(serverProperties->basicPublicRoomPermissions(),
                                                                    room.properties().m_specificRoomPermissions,
                                                                    relation.properties().m_personalRoomPermissions));
}

RoomPermissions PermissionWatcher::applyRoomPermissionDependencies(const RoomPermissions &permissions)
{
    RoomPermissions p = permissions;
    // Has to come before the rules: an Inherited condition would not trigger them, and a Granted
    // dependant would survive it.
    for (const RoomKey key : kRoomPermissionKeys)
        p.*key = deniedUnlessGranted(p.*key);
    // In this order: a rule's dependants may be the condition of a later rule.
    denyWhenDenied(p.m_canSendTextMessagesInMainThread,
                   {&p.m_canEditOrDeleteOwnTextMessagesInMainThread,
                    &p.m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread, &p.m_canSendFilesIntoRoomInMainThread,
                    &p.m_canCreateIssues, &p.m_canCreateMeetings});
    // Denying only the editing takes away the files in own messages but leaves sending files into
    // the room. Denying the sending has already denied the editing above, so this rule then fires
    // too.
    denyWhenDenied(p.m_canEditOrDeleteOwnTextMessagesInMainThread,
                   {&p.m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread});
    denyWhenDenied(p.m_canSendTextMessagesInDiscussion,
                   {&p.m_canEditOrDeleteOwnTextMessagesInDiscussion,
                    &p.m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion, &p.m_canSendFilesIntoRoomInDiscussion});
    denyWhenDenied(p.m_canEditOrDeleteOwnTextMessagesInDiscussion,
                   {&p.m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion});
    denyWhenDenied(p.m_canUseIntercom,
                   {&p.m_canIntercomListen, &p.m_canIntercomTalk, &p.m_canIntercomWatchVideo,
                    &p.m_canIntercomStreamVideo, &p.m_canRecordMeetings});
    return p;
}
