/*
 * Supplies the permission sets, expected texts and unreadable bytes shared by the permission
 * message samples and tests. Each sample set starts from a default set and changes three fields,
 * so its text differs from the default text in three places. The texts do not come from the
 * classes, so a field that is added, renamed or moved must be edited here too. Everything is
 * inline, which lets several source files include the header without duplicate definitions.
 */
#pragma once

#include "permissions/GlobalPermissions.h"
#include "permissions/RoomPermissions.h"

#include <QByteArray>
#include <QString>

// Permission sets with a mix of states, so that a set read back in the wrong place or order shows.
namespace permission_set_samples {

// The first two printed fields get opposite states, so swapping them shows, and the last printed
// field is granted, so a shift by one shows as well. The four fields between them stay Inherited.
// A new set is returned on each call, so a caller may change its copy.
inline GlobalPermissions globalPermissions()
{
    GlobalPermissions permissions;
    permissions.m_canCreatePrivateRoom = PermissionState::Granted;
    permissions.m_canCreatePublicRoom = PermissionState::Denied;
    permissions.m_canRenewWebApiAccessToken = PermissionState::Granted;
    return permissions;
}

// Of the 24 printed fields, the first and last are granted and the eighteenth is denied; the other
// 21 keep the default.
inline RoomPermissions roomPermissions()
{
    RoomPermissions permissions;
    permissions.m_canSendTextMessagesInMainThread = PermissionState::Granted;
    permissions.m_canShareScreen = PermissionState::Denied;
    permissions.m_canCreateMeetings = PermissionState::Granted;
    return permissions;
}

// The text forms of the default sets and of the samples, written out.
inline const QString defaultGlobalPermissionsText = QStringLiteral(
    "GlobalPermissions[m_canCreatePrivateRoom.name()=Inherited, m_canCreatePublicRoom.name()=Inherited, "
    "m_canSeeOtherUsersPropertiesPersonalDetails.name()=Inherited, m_canChangePassword.name()=Inherited, "
    "m_uiCanSeeTaskBoard.name()=Inherited, m_uiCanSeeMeetingBoard.name()=Inherited, "
    "m_canRenewWebApiAccessToken.name()=Inherited]");
// Global permissions print the name of each state, unlike room permissions, which print its
// number.
inline const QString globalPermissionsText = QStringLiteral(
    "GlobalPermissions[m_canCreatePrivateRoom.name()=Granted, m_canCreatePublicRoom.name()=Denied, "
    "m_canSeeOtherUsersPropertiesPersonalDetails.name()=Inherited, m_canChangePassword.name()=Inherited, "
    "m_uiCanSeeTaskBoard.name()=Inherited, m_uiCanSeeMeetingBoard.name()=Inherited, "
    "m_canRenewWebApiAccessToken.name()=Granted]");
// States appear here as numbers: 2 is Inherited, and the sample text below shows 1 for Granted and
// 0 for Denied.
inline const QString defaultRoomPermissionsText = QStringLiteral(
    "RoomPermissions[m_canSendTextMessagesInMainThread=2, m_canSendTextMessagesInDiscussion=2, "
    "m_canEditOrDeleteOwnTextMessagesInMainThread=2, m_canEditOrDeleteOwnTextMessagesInDiscussion=2, "
    "m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread=2, m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion=2, "
    "m_canSendFilesIntoRoomInMainThread=2, m_canSendFilesIntoRoomInDiscussion=2, "
    "m_canReactToTextMessagesWithEmojiInMainThread=2, m_canReactToTextMessagesWithEmojiInDiscussion=2, "
    "m_canChangePropertiesOfUnrelatedIssues=2, m_canRecordMeetings=2, m_canUseIntercom=2, m_canIntercomListen=2, "
    "m_canIntercomTalk=2, m_canIntercomWatchVideo=2, m_canIntercomStreamVideo=2, m_canShareScreen=2, "
    "m_canSendNudge=2, m_uiCanSeeWhoReadTextMessageInMainThread=2, m_uiCanSeeWhoReadTextMessageInDiscussion=2, "
    "m_uiCanSeeRoomSidebar=2, m_canCreateIssues=2, m_canCreateMeetings=2]");
// Differs from the default text in m_canSendTextMessagesInMainThread=1, m_canShareScreen=0 and
// m_canCreateMeetings=1, the three fields that roomPermissions() sets.
inline const QString roomPermissionsText = QStringLiteral(
    "RoomPermissions[m_canSendTextMessagesInMainThread=1, m_canSendTextMessagesInDiscussion=2, "
    "m_canEditOrDeleteOwnTextMessagesInMainThread=2, m_canEditOrDeleteOwnTextMessagesInDiscussion=2, "
    "m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread=2, m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion=2, "
    "m_canSendFilesIntoRoomInMainThread=2, m_canSendFilesIntoRoomInDiscussion=2, "
    "m_canReactToTextMessagesWithEmojiInMainThread=2, m_canReactToTextMessagesWithEmojiInDiscussion=2, "
    "m_canChangePropertiesOfUnrelatedIssues=2, m_canRecordMeetings=2, m_canUseIntercom=2, m_canIntercomListen=2, "
    "m_canIntercomTalk=2, m_canIntercomWatchVideo=2, m_canIntercomStreamVideo=2, m_canShareScreen=0, "
    "m_canSendNudge=2, m_uiCanSeeWhoReadTextMessageInMainThread=2, m_uiCanSeeWhoReadTextMessageInDiscussion=2, "
    "m_uiCanSeeRoomSidebar=2, m_canCreateIssues=2, m_canCreateMeetings=1]");

// Bytes that are no permission map (no valid item list at all).
inline const QByteArray noPermissionMap = QByteArray::fromHex("ff00");

// What the permission map's reader logs when it refuses such bytes.
inline const QString permissionReaderLine = QStringLiteral("ArgMap::fromByteArray failed");

} // namespace permission_set_samples
