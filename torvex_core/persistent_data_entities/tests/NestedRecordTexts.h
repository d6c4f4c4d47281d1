#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

// Text forms of the records that other records print inside their own, written out field by field in the order
// they print, so that a test names the states it expects instead of asking the record for its text.

// The permission sets' fields, in the order they print.
inline const QStringList kGlobalPermissionFields{
    "m_canCreatePrivateRoom",    "m_canCreatePublicRoom", "m_canSeeOtherUsersPropertiesPersonalDetails",
    "m_canChangePassword",       "m_uiCanSeeTaskBoard",   "m_uiCanSeeMeetingBoard",
    "m_canRenewWebApiAccessToken"};
inline const QStringList kRoomPermissionFields{
    "m_canSendTextMessagesInMainThread",
    "m_canSendTextMessagesInDiscussion",
    "m_canEditOrDeleteOwnTextMessagesInMainThread",
    "m_canEditOrDeleteOwnTextMessagesInDiscussion",
    "m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread",
    "m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion",
    "m_canSendFilesIntoRoomInMainThread",
    "m_canSendFilesIntoRoomInDiscussion",
    "m_canReactToTextMessagesWithEmojiInMainThread",
    "m_canReactToTextMessagesWithEmojiInDiscussion",
    "m_canChangePropertiesOfUnrelatedIssues",
    "m_canRecordMeetings",
    "m_canUseIntercom",
    "m_canIntercomListen",
    "m_canIntercomTalk",
    "m_canIntercomWatchVideo",
    "m_canIntercomStreamVideo",
    "m_canShareScreen",
    "m_canSendNudge",
    "m_uiCanSeeWhoReadTextMessageInMainThread",
    "m_uiCanSeeWhoReadTextMessageInDiscussion",
    "m_uiCanSeeRoomSidebar",
    "m_canCreateIssues",
    "m_canCreateMeetings"};

// Every field Inherited but the ones named, which print their state's name.
inline QString globalPermissionsText(std::initializer_list<std::pair<QString, QString>> states = {})
{
    QStringList pairs;
    for (const QString &field : kGlobalPermissionFields) {
        QString state = QStringLiteral("Inherited");
        for (const auto &[name, value] : states) {
            if (name == field)
                state = value;
        }
        pairs.append(field + QStringLiteral(".name()=") + state);
    }
    return QStringLiteral("GlobalPermissions[") + pairs.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Every field Inherited (2) but the ones named, which print their state's number.
inline QString roomPermissionsText(std::initializer_list<std::pair<QString, int>> states = {})
{
    QStringList pairs;
    for (const QString &field : kRoomPermissionFields) {
        int state = 2;
        for (const auto &[name, value] : states) {
            if (name == field)
                state = value;
        }
        pairs.append(field + QLatin1Char('=') + QString::number(state));
    }
    return QStringLiteral("RoomPermissions[") + pairs.join(QStringLiteral(", ")) + QLatin1Char(']');
}

inline QString defaultRoomPropertiesText()
{
    return QStringLiteral("RoomProperties[m_specificRoomPermissions=") + roomPermissionsText()
        + QStringLiteral(", m_autoAddNewUsersToThisRoom=false, m_canUserSelfAddToThisRoom=false, "
                         "m_canUserSelfRemoveFromThisRoom=true]");
}
