/*
 * Tests whether a caller may start a call in a public or private room. The fixture's constructor
 * builds one small world of four users and three rooms, restrict() then takes a single right away
 * from it as the row demands, and the watcher is asked last. In a public room the caller's own
 * rights decide, while in a private room the other member's rights count too.
 */
#include "CanCallPermissionWatcher.h"
#include "RowName.h"
#include "WatcherFixture.h"

namespace {

// Whose personal layer in which room denies what: the private room's members can only be restricted through
// the basic private set, so their rows set that.
enum class Restriction { None, CallerListen, CallerTalk, OtherMemberListen, OtherMemberTalk, PrivateTalkForAll };

struct CanCallRow
{
    const char *name;
    qint64 caller;
    qint64 roomId;
    Restriction restriction;
    Permission expected;
};

// gtest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages, where it would otherwise dump the bytes of the struct. It has to stay in the namespace
// of CanCallRow to be found.
void PrintTo(const CanCallRow &row, std::ostream *out)
{
    *out << row.name;
}

constexpr qint64 kAdministratorCaller = 1;
constexpr qint64 kCaller = 2;
constexpr qint64 kOtherMember = 3;
constexpr qint64 kStranger = 4;
constexpr qint64 kPublicRoom = 10;
constexpr qint64 kPrivateRoom = 20;
constexpr qint64 kAdministratorsPrivateRoom = 21;

// The id 99 belongs to no user and no room that the fixture creates, so one number serves both
// unknown cases. A new fixture id must not take it.
const CanCallRow canCallRows[] = {
    {"publicRoom", kCaller, kPublicRoom, Restriction::None, Permission::granted()},
    {"publicRoomCallerMayNotListen", kCaller, kPublicRoom, Restriction::CallerListen, Permission::denied()},
    {"publicRoomCallerMayNotTalk", kCaller, kPublicRoom, Restriction::CallerTalk, Permission::denied()},
    // Only the caller is tested in a public room.
    {"publicRoomOtherMemberMayNotListen", kCaller, kPublicRoom, Restriction::OtherMemberListen,
     Permission::granted()},
    {"publicRoomOtherMemberMayNotTalk", kCaller, kPublicRoom, Restriction::OtherMemberTalk, Permission::granted()},
    {"privateRoom", kCaller, kPrivateRoom, Restriction::None, Permission::granted()},
    {"privateRoomNobodyMayTalk", kCaller, kPrivateRoom, Restriction::PrivateTalkForAll, Permission::denied()},
    // The administrator's own rights are complete, the other member's are not.
    {"privateRoomOfAdministratorWhoseOtherMemberMayNotTalk", kAdministratorCaller, kAdministratorsPrivateRoom,
     Restriction::PrivateTalkForAll, Permission::denied()},
    {"privateRoomOfAdministrator", kAdministratorCaller, kAdministratorsPrivateRoom, Restriction::None,
     Permission::granted()},
    {"strangerToThePrivateRoom", kStranger, kPrivateRoom, Restriction::None, Permission::denied()},
    {"unknownRoom", kCaller, 99, Restriction::None, Permission::denied()},
    {"unknownCaller", 99, kPublicRoom, Restriction::None, Permission::denied()},
    {"idsMinusOne", -1, -1, Restriction::None, Permission::denied()},
};

class CanCallPermissionWatcherTest : public WatcherFixture, public testing::WithParamInterface<CanCallRow>
{
protected:
    CanCallPermissionWatcherTest()
    {
        data().administrator(kAdministratorCaller).user(kCaller).user(kOtherMember).user(kStranger);
        // The administrator and the stranger are left out of this room; a row that puts either of
        // them here would test a caller without membership.
        data().publicRoom(kPublicRoom, {kCaller, kOtherMember});
        data().privateRoom(kPrivateRoom, kCaller, kOtherMember);
        data().privateRoom(kAdministratorsPrivateRoom, kAdministratorCaller, kOtherMember);
    }

    // Turns the row's restriction into a change of the world. The public room cases deny one right
    // in one member's personal layer, and the private case replaces the basic set for private
    // rooms.
    void restrict(Restriction restriction)
    {
        PermissionFixtureBuilder::MemberOptions options;
        switch (restriction) {
        case Restriction::None:
            return;
        case Restriction::CallerListen:
        case Restriction::OtherMemberListen:
            options.personalRoomPermissions.m_canIntercomListen = PermissionState::Denied;
            break;
        case Restriction::CallerTalk:
        case Restriction::OtherMemberTalk:
            options.personalRoomPermissions.m_canIntercomTalk = PermissionState::Denied;
            break;
        case Restriction::PrivateTalkForAll: {
            // Starting from a fully granted set leaves talking as the one right that can cause the
            // refusal.
            RoomPermissions permissions = RoomPermissions::allGranted();
            permissions.m_canIntercomTalk = PermissionState::Denied;
            data().basicPrivateRoomPermissions(permissions);
            // Returns instead of breaking: the code after the switch would take this case for one
            // of the other member and rewrite his public room membership with default options.
            return;
        }
        }
        // The switch has settled which right is denied, and this settles to whom. OtherMemberTalk,
        // for example, gives false, so user 3 loses talking in room 10 while caller 2 keeps
        // everything, and the row expects a grant.
        const bool ofCaller = restriction == Restriction::CallerListen || restriction == Restriction::CallerTalk;
        data().setMembership(ofCaller ? kCaller : kOtherMember, kPublicRoom, options);
    }
};

TEST_P(CanCallPermissionWatcherTest, Decides)
{
    const CanCallRow &row = GetParam();
    // Has to come before decide(), or the watcher would judge the unrestricted world and the rows
    // that expect a refusal because of a restriction would fail.
    restrict(row.restriction);
    EXPECT_EQ(decide([&](Engine *engine) {
                  // The watcher takes the room before the caller, the reverse of the row's order.
                  // Both are qint64, so the compiler would not notice a swap.
                  return new CanCallPermissionWatcher(row.roomId, row.caller, engine, nullptr);
              }),
              row.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, CanCallPermissionWatcherTest, testing::ValuesIn(canCallRows), rowName<CanCallRow>);

} // namespace
