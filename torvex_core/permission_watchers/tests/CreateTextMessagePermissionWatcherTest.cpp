/*
 * Tests whether a user may send a text message of a given type into a room. Each call names the
 * requester, the room and whether the message goes into a discussion, and may add a message type.
 * Regular messages need the right to send in the chosen thread, while issues and meetings are
 * judged by their own rules and refused with the same reasons as in the table for creating them.
 */
#include "CreateTextMessagePermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

// Rows close rights for public and private rooms through separate helpers, because the two kinds
// of room have separate basic sets. privateRoomClosed therefore has to use denyInPrivateRooms.
struct CreateTextMessageTable : RoomWorld
{
    using Watcher = CreateTextMessagePermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // Several grants are controls that keep a right from being asked for in the wrong place.
        // typedRegular and meeting both pass with the right to create issues denied, and a message
        // into the main thread passes with discussions closed. The closed main thread stops a
        // suspended administrator but not an active one. An unknown room is refused even to an
        // administrator, here with an empty reason and not with the text about a missing room that
        // other watchers give.
        return {
            {"regular", by<Watcher>(kMember, kRoom, false), Permission::granted()},
            {"regularInDiscussion", by<Watcher>(kMember, kRoom, true), Permission::granted()},
            {"mainThreadClosed",
             by<Watcher>(kMember, kRoom, false),
             Permission::denied(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canSendTextMessagesInMainThread})},
            {"discussionsClosed",
             by<Watcher>(kMember, kRoom, true),
             Permission::denied(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canSendTextMessagesInDiscussion})},
            {"discussionsClosedMainThreadOpen",
             by<Watcher>(kMember, kRoom, false),
             Permission::granted(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canSendTextMessagesInDiscussion})},
            {"typedRegular",
             by<Watcher>(kMember, kRoom, false, TextMessageType(TextMessageType::Regular)),
             Permission::granted(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canCreateIssues})},
            {"issue", by<Watcher>(kMember, kRoom, false, TextMessageType(TextMessageType::Issue)),
             Permission::granted()},
            // The issue watcher's own decision, with its empty reason.
            {"issueWithoutTheRightToCreateOne",
             by<Watcher>(kMember, kRoom, false, TextMessageType(TextMessageType::Issue)),
             Permission::denied(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canCreateIssues})},
            {"issueInDiscussion", by<Watcher>(kAdministrator, kRoom, true, TextMessageType(TextMessageType::Issue)),
             Permission::denied(QStringLiteral("Creating issues in discussion is forbidden"))},
            {"meeting",
             by<Watcher>(kMember, kRoom, false, TextMessageType(TextMessageType::Meeting)),
             Permission::granted(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canCreateIssues})},
            {"meetingWithoutTheRightToCreateOne",
             by<Watcher>(kMember, kRoom, false, TextMessageType(TextMessageType::Meeting)),
             Permission::denied(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canCreateMeetings})},
            {"meetingInDiscussion", by<Watcher>(kModerator, kRoom, true, TextMessageType(TextMessageType::Meeting)),
             Permission::denied(QStringLiteral("Creating meetings in discussion is forbidden"))},
            {"administratorInClosedRoom",
             by<Watcher>(kAdministrator, kRoom, false),
             Permission::granted(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canSendTextMessagesInMainThread})},
            {"suspendedAdministratorInClosedRoom",
             by<Watcher>(kSuspendedAdministrator, kRoom, false),
             Permission::denied(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canSendTextMessagesInMainThread})},
            {"privateRoomClosed",
             by<Watcher>(kMember, kPrivateRoom, false),
             Permission::denied(),
             {},
             denyInPrivateRooms({&RoomPermissions::m_canSendTextMessagesInMainThread})},
            {"stranger", by<Watcher>(kStranger, kRoom, false), Permission::denied()},
            {"unknownRoom", by<Watcher>(kAdministrator, kUnknownRoom, false), Permission::denied()},
        };
    }
};

// gtest demands that the names from the generator be unique within the suite and made of letters,
// digits and underscores, which the row names have to respect.
INSTANTIATE_TEST_SUITE_P(CreateTextMessage, RoomWorldFixture, testing::ValuesIn(CreateTextMessageTable::rows()),
                         rowName<WorldRow>);

} // namespace
