/*
 * Reads, writes, prints and fills sets of room permissions, all driven by one field table that
 * pairs a number, a member and a printed name. The byte form and the uniform sets come from the
 * shared permission set helpers, which are given this table. Several permissions exist twice, once
 * for the main thread and once for discussions; the accessors at the end choose between the two
 * members by a flag, so callers need not repeat that choice.
 */
#include "permissions/RoomPermissions.h"

#include "impl/PermissionSetFields.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

using persistent_data_entities_impl::PermissionField;

namespace {

// Reading, writing, merging and printing see only the members listed here, so a new permission
// needs a row as well as a member. Give it an unused number and leave the existing ones alone,
// since stored sets are read back through them. Where a permission is split by place, the main
// thread row comes first and the discussion row takes the next number, as with 1 and 2 or 20 and
// 21.
constexpr PermissionField<RoomPermissions> kRoomPermissionsFields[] = {
    {1, &RoomPermissions::m_canSendTextMessagesInMainThread, "m_canSendTextMessagesInMainThread"},
    {2, &RoomPermissions::m_canSendTextMessagesInDiscussion, "m_canSendTextMessagesInDiscussion"},
    {3, &RoomPermissions::m_canEditOrDeleteOwnTextMessagesInMainThread, "m_canEditOrDeleteOwnTextMessagesInMainThread"},
    {4, &RoomPermissions::m_canEditOrDeleteOwnTextMessagesInDiscussion, "m_canEditOrDeleteOwnTextMessagesInDiscussion"},
    {5, &RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread, "m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread"},
    {6, &RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion, "m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion"},
    {7, &RoomPermissions::m_canSendFilesIntoRoomInMainThread, "m_canSendFilesIntoRoomInMainThread"},
    {8, &RoomPermissions::m_canSendFilesIntoRoomInDiscussion, "m_canSendFilesIntoRoomInDiscussion"},
    {9, &RoomPermissions::m_canReactToTextMessagesWithEmojiInMainThread, "m_canReactToTextMessagesWithEmojiInMainThread"},
    {10, &RoomPermissions::m_canReactToTextMessagesWithEmojiInDiscussion, "m_canReactToTextMessagesWithEmojiInDiscussion"},
    {11, &RoomPermissions::m_canChangePropertiesOfUnrelatedIssues, "m_canChangePropertiesOfUnrelatedIssues"},
    {12, &RoomPermissions::m_canRecordMeetings, "m_canRecordMeetings"},
    {13, &RoomPermissions::m_canUseIntercom, "m_canUseIntercom"},
    {14, &RoomPermissions::m_canIntercomListen, "m_canIntercomListen"},
    {15, &RoomPermissions::m_canIntercomTalk, "m_canIntercomTalk"},
    {16, &RoomPermissions::m_canIntercomWatchVideo, "m_canIntercomWatchVideo"},
    {17, &RoomPermissions::m_canIntercomStreamVideo, "m_canIntercomStreamVideo"},
    {18, &RoomPermissions::m_canShareScreen, "m_canShareScreen"},
    {19, &RoomPermissions::m_canSendNudge, "m_canSendNudge"},
    {20, &RoomPermissions::m_uiCanSeeWhoReadTextMessageInMainThread, "m_uiCanSeeWhoReadTextMessageInMainThread"},
    {21, &RoomPermissions::m_uiCanSeeWhoReadTextMessageInDiscussion, "m_uiCanSeeWhoReadTextMessageInDiscussion"},
    {22, &RoomPermissions::m_uiCanSeeRoomSidebar, "m_uiCanSeeRoomSidebar"},
    {23, &RoomPermissions::m_canCreateIssues, "m_canCreateIssues"},
    {24, &RoomPermissions::m_canCreateMeetings, "m_canCreateMeetings"},
};

} // namespace

// Lets code outside this source use the table, which the anonymous namespace otherwise hides. The
// array has static storage, so the span never outlives it.
std::span<const PermissionField<RoomPermissions>> persistent_data_entities_impl::roomPermissionFields()
{
    return kRoomPermissionsFields;
}

// All 24 parameters have the same type, so swapped arguments compile without a complaint. The
// order is that of the field table, with main thread before discussion in each pair; a new
// parameter should keep the two in step.
RoomPermissions::RoomPermissions(PermissionState canSendTextMessagesInMainThread,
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
                                 PermissionState canCreateMeetings)
    : m_canSendTextMessagesInMainThread(canSendTextMessagesInMainThread)
    , m_canSendTextMessagesInDiscussion(canSendTextMessagesInDiscussion)
    , m_canEditOrDeleteOwnTextMessagesInMainThread(canEditOrDeleteOwnTextMessagesInMainThread)
    , m_canEditOrDeleteOwnTextMessagesInDiscussion(canEditOrDeleteOwnTextMessagesInDiscussion)
    , m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread(canAttachOrDeleteFilesInOwnTextMessagesInMainThread)
    , m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion(canAttachOrDeleteFilesInOwnTextMessagesInDiscussion)
    , m_canSendFilesIntoRoomInMainThread(canSendFilesIntoRoomInMainThread)
    , m_canSendFilesIntoRoomInDiscussion(canSendFilesIntoRoomInDiscussion)
    , m_canReactToTextMessagesWithEmojiInMainThread(canReactToTextMessagesWithEmojiInMainThread)
    , m_canReactToTextMessagesWithEmojiInDiscussion(canReactToTextMessagesWithEmojiInDiscussion)
    , m_canChangePropertiesOfUnrelatedIssues(canChangePropertiesOfUnrelatedIssues)
    , m_canRecordMeetings(canRecordMeetings)
    , m_canUseIntercom(canUseIntercom)
    , m_canIntercomListen(canIntercomListen)
    , m_canIntercomTalk(canIntercomTalk)
    , m_canIntercomWatchVideo(canIntercomWatchVideo)
    , m_canIntercomStreamVideo(canIntercomStreamVideo)
    , m_canShareScreen(canShareScreen)
    , m_canSendNudge(canSendNudge)
    , m_uiCanSeeWhoReadTextMessageInMainThread(uiCanSeeWhoReadTextMessageInMainThread)
    , m_uiCanSeeWhoReadTextMessageInDiscussion(uiCanSeeWhoReadTextMessageInDiscussion)
    , m_uiCanSeeRoomSidebar(uiCanSeeRoomSidebar)
    , m_canCreateIssues(canCreateIssues)
    , m_canCreateMeetings(canCreateMeetings)
{
}

// Filled from the table on the first call, then shared. The constexpr table needs no run-time
// initialisation, so this also works while other static objects are still being constructed.
const RoomPermissions &RoomPermissions::allGranted()
{
    static const RoomPermissions set =
        persistent_data_entities_impl::uniformPermissionSet<RoomPermissions>(PermissionState::Granted, kRoomPermissionsFields);
    return set;
}

// Like allGranted(), returns a reference to one shared constant; a caller that wants to adjust it
// takes a copy.
const RoomPermissions &RoomPermissions::allDenied()
{
    static const RoomPermissions set =
        persistent_data_entities_impl::uniformPermissionSet<RoomPermissions>(PermissionState::Denied, kRoomPermissionsFields);
    return set;
}

// Unlike GlobalPermissions, there is no check for an older form here: the bytes go straight to the
// table-driven reader, whose result is passed on.
bool RoomPermissions::fromByteArray(const QByteArray &bytes, RoomPermissions *out)
{
    return persistent_data_entities_impl::readPermissionSet<RoomPermissions>(bytes, kRoomPermissionsFields, out);
}

// The success flag is dropped, so the caller cannot see whether the bytes were readable. Use the
// overload with an out pointer where that matters.
RoomPermissions RoomPermissions::fromByteArray(const QByteArray &bytes)
{
    RoomPermissions result;
    fromByteArray(bytes, &result);
    return result;
}

// Uses the same table as fromByteArray, which keeps the written and the read form in agreement.
QByteArray RoomPermissions::toByteArray() const
{
    return persistent_data_entities_impl::writePermissionSet<RoomPermissions>(*this, kRoomPermissionsFields);
}

// Prints each state as its number under the plain member name, whereas GlobalPermissions prints
// the state's name and adds a suffix to the label. Rows appear in table order.
QString RoomPermissions::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("RoomPermissions::toString")));
    for (const PermissionField<RoomPermissions> &field : kRoomPermissionsFields)
        builder.addInt(QLatin1String(field.name), (this->*field.member).toInt());
    return builder.toString();
}

// Returns a reference into this set, so assigning to the result changes the stored permission:
// canSendTextMessages(true) = PermissionState::Denied alters the discussion member and leaves the
// main thread one as it was. The reference is valid only as long as the set.
PermissionState &RoomPermissions::canSendTextMessages(bool inDiscussion)
{
    return inDiscussion ? m_canSendTextMessagesInDiscussion : m_canSendTextMessagesInMainThread;
}

// Chosen for const sets and makes the same choice read-only. Each pair of overloads must keep
// picking the same member, or a value written through one would not be read back through the
// other.
const PermissionState &RoomPermissions::canSendTextMessages(bool inDiscussion) const
{
    return inDiscussion ? m_canSendTextMessagesInDiscussion : m_canSendTextMessagesInMainThread;
}

// Covers editing and deleting together, as one state per place; the set has no separate member for
// either action.
PermissionState &RoomPermissions::canEditOrDeleteOwnTextMessages(bool inDiscussion)
{
    return inDiscussion ? m_canEditOrDeleteOwnTextMessagesInDiscussion : m_canEditOrDeleteOwnTextMessagesInMainThread;
}

const PermissionState &RoomPermissions::canEditOrDeleteOwnTextMessages(bool inDiscussion) const
{
    return inDiscussion ? m_canEditOrDeleteOwnTextMessagesInDiscussion : m_canEditOrDeleteOwnTextMessagesInMainThread;
}

// Concerns files within the user's own messages; sending files into the room is a separate pair of
// members, reached through canSendFilesIntoRoom().
PermissionState &RoomPermissions::canAttachOrDeleteFilesInOwnTextMessages(bool inDiscussion)
{
    return inDiscussion ? m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion : m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread;
}

const PermissionState &RoomPermissions::canAttachOrDeleteFilesInOwnTextMessages(bool inDiscussion) const
{
    return inDiscussion ? m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion : m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread;
}

// Independent of canSendTextMessages(): neither accessor consults the other's members, so a caller
// that requires both permissions has to check both. The returned state may also be Inherited,
// which is not yet a decision; merging the layers comes first.
PermissionState &RoomPermissions::canSendFilesIntoRoom(bool inDiscussion)
{
    return inDiscussion ? m_canSendFilesIntoRoomInDiscussion : m_canSendFilesIntoRoomInMainThread;
}

const PermissionState &RoomPermissions::canSendFilesIntoRoom(bool inDiscussion) const
{
    return inDiscussion ? m_canSendFilesIntoRoomInDiscussion : m_canSendFilesIntoRoomInMainThread;
}
