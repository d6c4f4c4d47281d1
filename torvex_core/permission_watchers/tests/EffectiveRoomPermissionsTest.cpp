/*
 * Checks how a requester's room permissions are resolved, and how denied keys pull others down.
 * One parameterized test runs all 27 combinations of basic, specific and personal state against
 * rooms of both types, comparing each result with expectedState, a second statement of the rules.
 * Its sets hold one state in all keys, so the dependency rules have nothing to change there; a
 * second table denies single keys and checks those rules, directly and through the resolution.
 * Further tests cover missing rooms, users and memberships.
 */
#include "LogCapture.h"
#include "PermissionWatcher.h"
#include "RowName.h"
#include "WatcherFixture.h"

#include <array>
#include <string>
#include <vector>

namespace {

using Key = PermissionState RoomPermissions::*;

// The twenty-four keys in the order the set declares them.
const std::array<Key, 24> kRoomPermissionKeys = {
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

// A key absent from kRoomPermissionKeys would keep its default here, in the stored sets and in the
// expected one alike, so a new key has to be added to that array for these tests to cover it.
RoomPermissions uniformRoomPermissions(PermissionState state)
{
    RoomPermissions permissions;
    // The array's size is fixed at 24, so an initializer left out would leave a null member
    // pointer, and writing through it is undefined.
    for (const Key key : kRoomPermissionKeys)
        permissions.*key = state;
    return permissions;
}

const PermissionState kStates[] = {PermissionState::Denied, PermissionState::Granted, PermissionState::Inherited};

// The values 0, 1 and 2 become the last digit of the ids in roomId, so they must stay distinct and
// below 10.
enum class Membership { Member, Moderator, NonMember };
// The value plus 1 is the user id, so the requesters are users 1, 2 and 3. No value may lead to 9,
// the id of the extra member.
enum class Requester { User, ActiveAdministrator, SuspendedAdministrator };

const char *membershipName(Membership membership)
{
    switch (membership) {
    case Membership::Member:
        return "member";
    case Membership::Moderator:
        return "moderator";
    case Membership::NonMember:
        return "non-member";
    }
    return "";
}

const char *requesterName(Requester requester)
{
    switch (requester) {
    case Requester::User:
        return "user";
    case Requester::ActiveAdministrator:
        return "active administrator";
    case Requester::SuspendedAdministrator:
        return "suspended administrator";
    }
    return "";
}

// One key's resolution, written from the rules themselves: the layers of a plain member of a public room,
// where a room can only restrict and a personal grant cannot lift a server-wide denial.
PermissionState expectedState(PermissionState basic, PermissionState specific, PermissionState personal,
                              RoomType roomType, Membership membership, Requester requester)
{
    const PermissionState denied = PermissionState::Denied;
    const PermissionState granted = PermissionState::Granted;
    const PermissionState inherited = PermissionState::Inherited;
    // Comes before the administrator test: an active administrator outside the room is denied too.
    if (membership == Membership::NonMember)
        return denied;
    // A suspended administrator goes on to the layers below like any user.
    if (requester == Requester::ActiveAdministrator)
        return granted;
    // The basic sets are stored over defaults that grant.
    const PermissionState storedBasic = basic == inherited ? granted : basic;
    // In a private room, and for a moderator, neither the room's own set nor the personal one
    // counts: basic Granted with specific and personal Denied still gives Granted.
    if (roomType == RoomType::Private || membership == Membership::Moderator)
        return storedBasic;
    // Dropping the room's grant keeps it from lifting a basic denial: basic Denied, specific
    // Granted and personal Inherited end as Denied.
    const PermissionState roomLayer = specific == granted ? inherited : specific;
    // The personal grant is dropped only against a basic denial. With basic Granted, specific
    // Denied and personal Granted it stays, and lifts the room's restriction.
    const PermissionState personalLayer = (personal == granted && storedBasic == denied) ? inherited : personal;
    if (personalLayer != inherited)
        return personalLayer;
    if (roomLayer != inherited)
        return roomLayer;
    return storedBasic;
}

struct LayerTriple
{
    PermissionState basic;
    PermissionState specific;
    PermissionState personal;
    std::string name;
};

void PrintTo(const LayerTriple &row, std::ostream *out)
{
    *out << row.name;
}

// Three states in three layers give 3 x 3 x 3 = 27 rows. The name spells out all three states
// because GoogleTest requires the test name of each parameter to be unique.
std::vector<LayerTriple> allLayerTriples()
{
    std::vector<LayerTriple> triples;
    for (const PermissionState basic : kStates) {
        for (const PermissionState specific : kStates) {
            for (const PermissionState personal : kStates) {
                triples.push_back({basic, specific, personal,
                                   "basic" + basic.name().toStdString() + "Specific" +
                                       specific.name().toStdString() + "Personal" + personal.name().toStdString()});
            }
        }
    }
    return triples;
}

// Per room type and membership one room; in each the user and the two administrators hold that membership, and
// user 9 is a plain member of every room, so that no room is empty.
class EffectiveRoomPermissionsTest : public WatcherFixture, public testing::WithParamInterface<LayerTriple>
{
protected:
    static qint64 requesterId(Requester requester) { return 1 + int(requester); }
    // The room type sets the tens and the membership the last digit, so the six rooms get six ids.
    // For a type whose toInt() is 1 they are 20, 21 and 22.
    static qint64 roomId(RoomType roomType, Membership membership)
    {
        return 10 * (1 + roomType.toInt()) + int(membership);
    }

    // Users come first, then each room with user 9 in it, then the memberships, as each step
    // refers to ids made by the ones before.
    void fill(const LayerTriple &triple)
    {
        const RoomPermissions basic = uniformRoomPermissions(triple.basic);
        // Both basic sets get the same states; expectedState relies on that by taking a single
        // basic state for both room types.
        data().basicPublicRoomPermissions(basic).basicPrivateRoomPermissions(basic);
        data().user(requesterId(Requester::User)).user(9);
        data().administrator(requesterId(Requester::ActiveAdministrator));
        data().administrator(requesterId(Requester::SuspendedAdministrator), UserStatus::Suspended);
        PermissionFixtureBuilder::MemberOptions options;
        options.personalRoomPermissions = uniformRoomPermissions(triple.personal);
        for (const RoomType roomType : {RoomType(RoomType::Public), RoomType(RoomType::Private)}) {
            for (const Membership membership : {Membership::Member, Membership::Moderator, Membership::NonMember}) {
                const qint64 room = roomId(roomType, membership);
                data().room(room, roomType, {9}, uniformRoomPermissions(triple.specific));
                // The room exists and has user 9 in it, so what denies the requesters is the
                // missing membership, not a missing room.
                if (membership == Membership::NonMember)
                    continue;
                // The options are reused for all rooms, so the flag is assigned each time. A true
                // left from the moderator room would otherwise carry over to the member room of
                // the next type.
                options.isModerator = membership == Membership::Moderator;
                for (const Requester requester :
                     {Requester::User, Requester::ActiveAdministrator, Requester::SuspendedAdministrator})
                    data().member(requesterId(requester), room, options);
            }
        }
    }
};

TEST_P(EffectiveRoomPermissionsTest, ResolvesEveryKeyByItsLayers)
{
    const LayerTriple &triple = GetParam();
    fill(triple);
    for (const RoomType roomType : {RoomType(RoomType::Public), RoomType(RoomType::Private)}) {
        for (const Membership membership : {Membership::Member, Membership::Moderator, Membership::NonMember}) {
            for (const Requester requester :
                 {Requester::User, Requester::ActiveAdministrator, Requester::SuspendedAdministrator}) {
                // Each triple makes 2 x 3 x 3 = 18 comparisons on the same line, and the trace
                // tells which of them failed.
                SCOPED_TRACE(std::string(roomType.name().toStdString()) + " room, " + membershipName(membership) +
                             ", " + requesterName(requester));
                const PermissionState expected =
                    expectedState(triple.basic, triple.specific, triple.personal, roomType, membership, requester);
                EXPECT_EQ(PermissionWatcher::effectiveRoomPermissions(requesterId(requester),
                                                                      roomId(roomType, membership), engine()),
                          uniformRoomPermissions(expected))
                    << "expected every key " << expected.name().toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLayerStates, EffectiveRoomPermissionsTest, testing::ValuesIn(allLayerTriples()),
                         rowName<LayerTriple>);

class EffectiveRoomPermissionsOfMissingDataTest : public WatcherFixture
{
};

// Rooms and relations that the resolution reads first: each missing one denies all, and says nothing.
TEST_F(EffectiveRoomPermissionsOfMissingDataTest, DeniesAll)
{
    // User 2 is the only member of room 10, and room 11 is not created. The administrator thus has
    // an existing room but no relation to it.
    data().administrator(1).user(2).publicRoom(10, {2});
    LogCapture log;
    EXPECT_EQ(PermissionWatcher::effectiveRoomPermissions(1, 10, engine()), RoomPermissions::allDenied())
        << "an administrator outside the room";
    EXPECT_EQ(PermissionWatcher::effectiveRoomPermissions(2, 11, engine()), RoomPermissions::allDenied());
    EXPECT_EQ(PermissionWatcher::effectiveRoomPermissions(99, 10, engine()), RoomPermissions::allDenied());
    EXPECT_EQ(PermissionWatcher::effectiveRoomPermissions(-1, -1, engine()), RoomPermissions::allDenied());
    // The one complete case: it shows that the denials above come from missing data and not from a
    // basic set that denies.
    EXPECT_EQ(PermissionWatcher::effectiveRoomPermissions(2, 10, engine()), RoomPermissions::allGranted());
    EXPECT_EQ(log.count(), 0);
}

struct DependencyRow
{
    const char *name;
    Key denied;
    std::vector<Key> dependants;
};

void PrintTo(const DependencyRow &row, std::ostream *out)
{
    *out << row.name;
}

// Each row lists every key that ends denied, also those reached through another dependant:
// sendInMainThread names the attaching key, which hangs on editing as well. Issues and meetings
// depend on the main thread alone, so sendInDiscussion has no such entries.
const DependencyRow dependencyRows[] = {
    {"sendInMainThread", &RoomPermissions::m_canSendTextMessagesInMainThread,
     {&RoomPermissions::m_canEditOrDeleteOwnTextMessagesInMainThread,
      &RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread,
      &RoomPermissions::m_canSendFilesIntoRoomInMainThread, &RoomPermissions::m_canCreateIssues,
      &RoomPermissions::m_canCreateMeetings}},
    {"editOwnInMainThread", &RoomPermissions::m_canEditOrDeleteOwnTextMessagesInMainThread,
     {&RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread}},
    {"sendInDiscussion", &RoomPermissions::m_canSendTextMessagesInDiscussion,
     {&RoomPermissions::m_canEditOrDeleteOwnTextMessagesInDiscussion,
      &RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
      &RoomPermissions::m_canSendFilesIntoRoomInDiscussion}},
    {"editOwnInDiscussion", &RoomPermissions::m_canEditOrDeleteOwnTextMessagesInDiscussion,
     {&RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion}},
    {"useIntercom", &RoomPermissions::m_canUseIntercom,
     {&RoomPermissions::m_canIntercomListen, &RoomPermissions::m_canIntercomTalk,
      &RoomPermissions::m_canIntercomWatchVideo, &RoomPermissions::m_canIntercomStreamVideo,
      &RoomPermissions::m_canRecordMeetings}},
};

// With an empty second argument this builds an input, one denied key among grants; with the row's
// dependants it builds the expected result.
RoomPermissions grantedBut(Key denied, const std::vector<Key> &alsoDenied)
{
    RoomPermissions permissions = RoomPermissions::allGranted();
    permissions.*denied = PermissionState::Denied;
    for (const Key key : alsoDenied)
        permissions.*key = PermissionState::Denied;
    return permissions;
}

class RoomPermissionDependenciesTest : public WatcherFixture, public testing::WithParamInterface<DependencyRow>
{
};

TEST_P(RoomPermissionDependenciesTest, DeniedKeyDeniesItsDependants)
{
    const DependencyRow &row = GetParam();
    EXPECT_EQ(PermissionWatcher::applyRoomPermissionDependencies(grantedBut(row.denied, {})),
              grantedBut(row.denied, row.dependants));
    // Left to the layer below, the key counts as denied.
    RoomPermissions inherited = RoomPermissions::allGranted();
    // The expected set holds the key itself as Denied, so the function has to rewrite an Inherited
    // key and not only its dependants.
    inherited.*row.denied = PermissionState::Inherited;
    EXPECT_EQ(PermissionWatcher::applyRoomPermissionDependencies(inherited), grantedBut(row.denied, row.dependants));
    // The same through every path that applies the rules: the private basic set, a moderator's and a member's
    // layers, and a room's own restriction.
    data().user(1).user(2).privateRoom(10, 1, 2).publicRoom(11, {2}).moderator(1, 11);
    // Room 12 carries the denial in its own set, with user 1 as a plain member. Rooms 10 and 11
    // have no such set and take it from the basic ones.
    data().publicRoom(12, {1}, grantedBut(row.denied, {}));
    data().basicPrivateRoomPermissions(grantedBut(row.denied, {}));
    data().basicPublicRoomPermissions(grantedBut(row.denied, {}));
    EXPECT_EQ(PermissionWatcher::effectiveRoomPermissions(1, 10, engine()), grantedBut(row.denied, row.dependants));
    EXPECT_EQ(PermissionWatcher::effectiveRoomPermissions(1, 11, engine()), grantedBut(row.denied, row.dependants));
    // Has to follow the check of room 11, which needs the public denial. Once that is gone, only
    // room 12's own restriction can deny the key there.
    data().basicPublicRoomPermissions(RoomPermissions::allGranted());
    EXPECT_EQ(PermissionWatcher::effectiveRoomPermissions(1, 12, engine()), grantedBut(row.denied, row.dependants));
}

INSTANTIATE_TEST_SUITE_P(Rules, RoomPermissionDependenciesTest, testing::ValuesIn(dependencyRows),
                         rowName<DependencyRow>);

TEST(RoomPermissionDependenciesChainTest, MainThreadSendingDeniesAttachingThroughEditing)
{
    // Rule two denies editing, and rule three, applied after it, then finds editing denied.
    RoomPermissions permissions = RoomPermissions::allGranted();
    permissions.m_canSendTextMessagesInMainThread = PermissionState::Denied;
    const RoomPermissions resolved = PermissionWatcher::applyRoomPermissionDependencies(permissions);
    EXPECT_EQ(resolved.m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread, PermissionState::Denied);
    EXPECT_EQ(resolved.m_canSendTextMessagesInDiscussion, PermissionState::Granted);
    EXPECT_EQ(resolved.m_canReactToTextMessagesWithEmojiInMainThread, PermissionState::Granted);
}

TEST(RoomPermissionDependenciesChainTest, UntouchedKeysStayGrantedWhenEveryOtherIsDenied)
{
    // These 8 keys and the 16 that appear in dependencyRows make up the 24. A key that gains a
    // dependency has to leave this list and enter that table.
    const std::vector<Key> independent = {
        &RoomPermissions::m_canReactToTextMessagesWithEmojiInMainThread,
        &RoomPermissions::m_canReactToTextMessagesWithEmojiInDiscussion,
        &RoomPermissions::m_canChangePropertiesOfUnrelatedIssues,
        &RoomPermissions::m_canShareScreen,
        &RoomPermissions::m_canSendNudge,
        &RoomPermissions::m_uiCanSeeWhoReadTextMessageInMainThread,
        &RoomPermissions::m_uiCanSeeWhoReadTextMessageInDiscussion,
        &RoomPermissions::m_uiCanSeeRoomSidebar,
    };
    RoomPermissions permissions = RoomPermissions::allDenied();
    for (const Key key : independent)
        permissions.*key = PermissionState::Granted;
    // The dependants of the denied keys are denied already, so the rules must return the set
    // unchanged.
    EXPECT_EQ(PermissionWatcher::applyRoomPermissionDependencies(permissions), permissions);
}

} // namespace
