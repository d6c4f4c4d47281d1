/*
 * Holds one layer of room permissions as public fields that callers may read and set directly. A
 * set is turned into bytes by toByteArray and back by the two fromByteArray forms, and
 * RoomPermissionsMerger lays several sets over each other. Six permissions come as a main-thread
 * and a discussion field. Four of these pairs also have an accessor that picks the field by a
 * flag, so code that handles both kinds of message needs no branch of its own.
 */
#pragma once

#include "enums/PermissionState.h"

#include <QByteArray>
#include <QString>

// The 24 permissions that apply inside a room, for one layer (basic set of public or private rooms, a room's
// specific set, a member's personal set). Main thread means the room's top-level messages, discussion the
// replies under one of them. A plain record without null state; a default set is all Inherited.
class RoomPermissions
{
public:
    RoomPermissions() = default;
    // Takes the values in the order of the fields below. The 24 parameters share one type, so two
    // swapped arguments still compile; in each pair the main-thread value comes first, then the
    // discussion value.
    RoomPermissions(PermissionState canSendTextMessagesInMainThread,
                    PermissionState canSendTextMessagesInDiscussion,
                    PermissionState canEditOrDeleteOwnTextMessagesInMainThread,
                    PermissionState canEditOrDeleteOwnTextMessagesInDiscussion,
                    PermissionState canAttachOrDeleteFilesInOwnTextMessagesInMainThread,
                    PermissionState canAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
                    PermissionState canSendFilesIntoRoomInMainThread,
                    PermissionState canSendFilesIntoRoomInDiscussion,
                    PermissionState canReactToTextMessagesWithEmojiInMainThread,
                    PermissionState canReactToTextMessagesWithEmojiInDiscussion,
                    PermissionState canChangePropertiesOfUnrelatedIssues,
                    PermissionState canRecordMeetings,
                    PermissionState canUseIntercom,
                    PermissionState canIntercomListen,
                    PermissionState canIntercomTalk,
                    PermissionState canIntercomWatchVideo,
                    PermissionState canIntercomStreamVideo,
                    PermissionState canShareScreen,
                    PermissionState canSendNudge,
                    PermissionState uiCanSeeWhoReadTextMessageInMainThread,
                    PermissionState uiCanSeeWhoReadTextMessageInDiscussion,
                    PermissionState uiCanSeeRoomSidebar,
                    PermissionState canCreateIssues,
                    PermissionState canCreateMeetings);

    // Both return a reference to a const set, so a caller that needs a variation, such as
    // everything granted but one permission, copies the set and changes the copy.
    static const RoomPermissions &allGranted();
    static const RoomPermissions &allDenied();

    // On failure: false, one Critical entry, and *out unchanged.
    static bool fromByteArray(const QByteArray &bytes, RoomPermissions *out);
    // The same starting from all Inherited; a failed read gives all Inherited.
    static RoomPermissions fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;

    // Debug text, which RoomProperties and UserToRoomRelationProperties embed in their own.
    QString toString() const;

    // The discussion variant of a paired permission when inDiscussion is true, else the main-thread variant.
    PermissionState &canSendTextMessages(bool inDiscussion);
    // The const overload serves reads. The one above returns a writable reference into this
    // object: assigning to canSendTextMessages(true) changes m_canSendTextMessagesInDiscussion.
    // Either reference is valid only as long as the set lives.
    const PermissionState &canSendTextMessages(bool inDiscussion) const;
    PermissionState &canEditOrDeleteOwnTextMessages(bool inDiscussion);
    const PermissionState &canEditOrDeleteOwnTextMessages(bool inDiscussion) const;
    PermissionState &canAttachOrDeleteFilesInOwnTextMessages(bool inDiscussion);
    const PermissionState &canAttachOrDeleteFilesInOwnTextMessages(bool inDiscussion) const;
    PermissionState &canSendFilesIntoRoom(bool inDiscussion);
    const PermissionState &canSendFilesIntoRoom(bool inDiscussion) const;

    // Compares the stored states field by field, not what they amount to after a merge.
    bool operator==(const RoomPermissions &other) const = default;

    // The default constructor relies on these initializers alone, so a new field needs its own, as
    // well as a place in the long constructor.
    PermissionState m_canSendTextMessagesInMainThread = PermissionState::Inherited;
    PermissionState m_canSendTextMessagesInDiscussion = PermissionState::Inherited;
    PermissionState m_canEditOrDeleteOwnTextMessagesInMainThread = PermissionState::Inherited;
    PermissionState m_canEditOrDeleteOwnTextMessagesInDiscussion = PermissionState::Inherited;
    PermissionState m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread = PermissionState::Inherited;
    PermissionState m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion = PermissionState::Inherited;
    PermissionState m_canSendFilesIntoRoomInMainThread = PermissionState::Inherited;
    PermissionState m_canSendFilesIntoRoomInDiscussion = PermissionState::Inherited;
    // This pair has no accessor with a flag, and neither has the pair about who read a message:
    // callers name the main-thread or discussion field themselves.
    PermissionState m_canReactToTextMessagesWithEmojiInMainThread = PermissionState::Inherited;
    PermissionState m_canReactToTextMessagesWithEmojiInDiscussion = PermissionState::Inherited;
    // One field without a thread variant, as are the ones after it apart from the pair about who
    // read a message.
    PermissionState m_canChangePropertiesOfUnrelatedIssues = PermissionState::Inherited;
    PermissionState m_canRecordMeetings = PermissionState::Inherited;
    PermissionState m_canUseIntercom = PermissionState::Inherited;
    PermissionState m_canIntercomListen = PermissionState::Inherited;
    PermissionState m_canIntercomTalk = PermissionState::Inherited;
    PermissionState m_canIntercomWatchVideo = PermissionState::Inherited;
    PermissionState m_canIntercomStreamVideo = PermissionState::Inherited;
    PermissionState m_canShareScreen = PermissionState::Inherited;
    PermissionState m_canSendNudge = PermissionState::Inherited;
    PermissionState m_uiCanSeeWhoReadTextMessageInMainThread = PermissionState::Inherited;
    PermissionState m_uiCanSeeWhoReadTextMessageInDiscussion = PermissionState::Inherited;
    PermissionState m_uiCanSeeRoomSidebar = PermissionState::Inherited;
    PermissionState m_canCreateIssues = PermissionState::Inherited;
    PermissionState m_canCreateMeetings = PermissionState::Inherited;
};
