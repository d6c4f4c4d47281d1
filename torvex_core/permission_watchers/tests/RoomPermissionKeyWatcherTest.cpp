/*
 * Checks the watchers that each depend on one key of RoomPermissions. A table pairs the key, as a
 * pointer to member, with a function that makes the matching watcher, and the parameterized tests
 * run the same scenarios for each pair. They deny the key at the level of the basic sets, the room
 * and the member, and look at who keeps the right. A separate test reuses the table to show that
 * one general key switches off the intercom watchers together.
 */
#include "CanCallPermissionWatcher.h"
#include "CanSendNudgePermissionWatcher.h"
#include "IntercomListenPermissionWatcher.h"
#include "IntercomStreamVideoPermissionWatcher.h"
#include "IntercomTalkPermissionWatcher.h"
#include "IntercomWatchVideoPermissionWatcher.h"
#include "RowName.h"
#include "ShareScreenPermissionWatcher.h"
#include "WatcherFixture.h"

namespace {

using RoomKey = PermissionState RoomPermissions::*;
using WatcherMaker = std::function<PermissionWatcher *(qint64 roomId, qint64 userId, Engine *engine)>;

// Hides the concrete class behind a common function type. It fits watchers whose constructor takes
// room, user, engine and parent in this order; room and user are both qint64, so a swap would
// compile unnoticed.
template <class Watcher>
WatcherMaker makerOf()
{
    return [](qint64 roomId, qint64 userId, Engine *engine) { return new Watcher(roomId, userId, engine, nullptr); };
}

struct RoomKeyRow
{
    const char *name;
    RoomKey key;
    WatcherMaker make;
};

void PrintTo(const RoomKeyRow &row, std::ostream *out)
{
    *out << row.name;
}

const RoomKeyRow roomKeyRows[] = {
    {"ShareScreen", &RoomPermissions::m_canShareScreen, makerOf<ShareScreenPermissionWatcher>()},
    {"CanSendNudge", &RoomPermissions::m_canSendNudge, makerOf<CanSendNudgePermissionWatcher>()},
    {"IntercomListen", &RoomPermissions::m_canIntercomListen, makerOf<IntercomListenPermissionWatcher>()},
    {"IntercomTalk", &RoomPermissions::m_canIntercomTalk, makerOf<IntercomTalkPermissionWatcher>()},
    {"IntercomWatchVideo", &RoomPermissions::m_canIntercomWatchVideo, makerOf<IntercomWatchVideoPermissionWatcher>()},
    {"IntercomStreamVideo", &RoomPermissions::m_canIntercomStreamVideo,
     makerOf<IntercomStreamVideoPermissionWatcher>()},
};

// Denies a single key and grants the others, so a refusal in a test can be traced to that key
// alone.
RoomPermissions allGrantedBut(RoomKey key)
{
    RoomPermissions permissions = RoomPermissions::allGranted();
    permissions.*key = PermissionState::Denied;
    return permissions;
}

// User 2 is a plain member of public room 10 and shares private room 20 with user 3; administrator 1 belongs
// to both, suspended administrator 4 to room 10 only.
class RoomPermissionKeyWatcherTest : public WatcherFixture, public testing::WithParamInterface<RoomKeyRow>
{
protected:
    RoomPermissionKeyWatcherTest()
    {
        data().administrator(1).user(2).user(3).administrator(4, UserStatus::Suspended).user(5);
        data().publicRoom(10, {1, 2, 4}).privateRoom(20, 2, 3).member(1, 20);
    }

    // Makes a new watcher on each call, so the decision reflects the data as it stands at that
    // moment and not an update of an older watcher.
    Permission decideFor(qint64 roomId, qint64 userId)
    {
        return decide([&](Engine *engine) { return GetParam().make(roomId, userId, engine); });
    }
};

// Public and private rooms draw on separate basic sets, so denying the key in one must leave the
// other kind of room alone. An active administrator keeps the right in both cases, a suspended one
// is treated like any member.
TEST_P(RoomPermissionKeyWatcherTest, GrantedExactlyWhenTheKeyIs)
{
    const RoomKey key = GetParam().key;
    EXPECT_EQ(decideFor(10, 2), Permission::granted());
    EXPECT_EQ(decideFor(20, 2), Permission::granted());
    data().basicPublicRoomPermissions(allGrantedBut(key));
    EXPECT_EQ(decideFor(10, 2), Permission::denied()) << "the public basic set";
    EXPECT_EQ(decideFor(20, 2), Permission::granted());
    EXPECT_EQ(decideFor(10, 4), Permission::denied()) << "a suspended administrator";
    EXPECT_EQ(decideFor(10, 1), Permission::granted()) << "an active administrator";
    // The public set is restored in the same step, which leaves the private set as the sole
    // restriction for the checks that follow.
    data().basicPublicRoomPermissions(RoomPermissions::allGranted()).basicPrivateRoomPermissions(allGrantedBut(key));
    EXPECT_EQ(decideFor(10, 2), Permission::granted());
    EXPECT_EQ(decideFor(20, 2), Permission::denied()) << "the private basic set";
    EXPECT_EQ(decideFor(20, 1), Permission::granted()) << "an active administrator";
}

TEST_P(RoomPermissionKeyWatcherTest, RoomAndPersonalLayersOfAPublicRoom)
{
    const RoomKey key = GetParam().key;
    data().setSpecificRoomPermissions(10, allGrantedBut(key));
    EXPECT_EQ(decideFor(10, 2), Permission::denied()) << "the room's restriction";
    // Just the tested key is granted personally; the member's other options keep their defaults.
    // The room's restriction stays in place, so the grant below shows which layer wins.
    PermissionFixtureBuilder::MemberOptions options;
    options.personalRoomPermissions.*key = PermissionState::Granted;
    data().setMembership(2, 10, options);
    EXPECT_EQ(decideFor(10, 2), Permission::granted()) << "a personal grant over the room's restriction";
}

// A missing relation, room or user ends in a plain denial, unlike the watcher for reading room
// content, which gives the missing relation as its reason.
TEST_P(RoomPermissionKeyWatcherTest, BadArgumentsAreDenialsWithoutReason)
{
    EXPECT_EQ(decideFor(10, 3), Permission::denied()) << "a user who is no member";
    EXPECT_EQ(decideFor(20, 5), Permission::denied()) << "a private room of other users";
    EXPECT_EQ(decideFor(11, 2), Permission::denied()) << "an unknown room";
    EXPECT_EQ(decideFor(10, 99), Permission::denied()) << "an unknown user";
    EXPECT_EQ(decideFor(-1, -1), Permission::denied());
}

INSTANTIATE_TEST_SUITE_P(Keys, RoomPermissionKeyWatcherTest, testing::ValuesIn(roomKeyRows), rowName<RoomKeyRow>);

class IntercomUseDeniedTest : public WatcherFixture
{
};

TEST_F(IntercomUseDeniedTest, DeniesTheFourDirectionsAndTheCall)
{
    // Both users are plain members, since an active administrator keeps a right that the basic set
    // denies and would hide the effect.
    data().user(1).user(2).publicRoom(10, {1, 2});
    data().basicPublicRoomPermissions(allGrantedBut(&RoomPermissions::m_canUseIntercom));
    for (const RoomKeyRow &row : roomKeyRows) {
        SCOPED_TRACE(row.name);
        // Screen sharing and nudging don't depend on the intercom and must stay granted. A new row
        // in the table counts as an intercom key unless it is excluded here too.
        const bool isIntercom = row.key != &RoomPermissions::m_canShareScreen &&
                                row.key != &RoomPermissions::m_canSendNudge;
        EXPECT_EQ(decide([&](Engine *engine) { return row.make(10, 1, engine); }).isGranted(), !isIntercom);
    }
    // Calling has no row in the table, so it is checked on its own, with the same room and user.
    EXPECT_EQ(decide([](Engine *engine) { return new CanCallPermissionWatcher(10, 1, engine, nullptr); }),
              Permission::denied());
}

} // namespace
